/*
 * Checks images by what reaches the output: partial fills, sliced borders, native sizes,
 * placeholders and saved screenshots. Scenes are built on a canvas at one pixel per unit,
 * captured, and probed at points given in canvas units. Two further tests do without pixels: one
 * runs tweens and reads the component fields, the other loads a layout from JSON and reads both
 * the fields and the reported errors. Tests that replace the log sink or silence logging restore
 * it themselves.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/layout/Layout.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

bool Lit(uint32_t rgb) {
    // Looks at the blue byte alone, which is enough for white on black; partly covered edge pixels
    // count once they pass half brightness.
    return (rgb & 0xFF) > 0x80;
}

}  // namespace

using ImageTest = RenderTest;

// A 400 x 400 white image; the lit share of its square must match the fill, on the right side.
TEST_F(ImageTest, FillAmountDrawsTheRightFractionFromItsOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vec2 litProbe, darkProbe;  // canvas units from the image centre
    };
    // Horizontal 0.25 from the left fills x = -200..-100, so -150 is lit and 0 is dark. Radial
    // origin 0 is the bottom, 1 the right and 2 the top. Three quarters clockwise from the bottom
    // pass the left and the top and stop at the right, which leaves the lower right corner dark.
    // An eighth clockwise from the right covers only the 45 degrees below it.
    const Case cases[] = {
        {"horizontal from left", FillMethod::Horizontal, 0, true, 0.25f, {-150, 0}, {0, 0}},
        {"horizontal from right", FillMethod::Horizontal, 1, true, 0.6f, {150, 0}, {-150, 0}},
        {"vertical from bottom", FillMethod::Vertical, 0, true, 0.3f, {0, -150}, {0, 100}},
        {"vertical from top", FillMethod::Vertical, 1, true, 0.5f, {0, 150}, {0, -50}},
        {"radial quarter from top, clockwise",
         FillMethod::Radial360,
         2,
         true,
         0.25f,
         {100, 100},
         {-100, 100}},
        {"radial quarter from top, counter-clockwise",
         FillMethod::Radial360,
         2,
         false,
         0.25f,
         {-100, 100},
         {100, 100}},
        {"radial three quarters from bottom",
         FillMethod::Radial360,
         0,
         true,
         0.75f,
         {-100, 100},
         {100, -100}},
        {"radial eighth from right", FillMethod::Radial360, 1, true, 0.125f, {150, -50}, {150, 50}},
        {"empty", FillMethod::Horizontal, 0, true, 0, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        Node* n = MakeRect(MakeCanvas(), "bar", {0, 0}, {400, 400});
        auto* img = n->AddComponent<Image>();
        img->type = ImageType::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->clockwise = c.clockwise;
        img->fillAmount = c.amount;
        std::vector<uint32_t> px = Capture();
        int lit = 0;
        // Screen rows grow downwards, so SY(200) = 760 is the first row and SY(-200) = 1160 the
        // end. Together with the columns this visits exactly 400 x 400 pixels.
        for (int y = SY(200); y < SY(-200); ++y)
            for (int x = SX(-200); x < SX(200); ++x) lit += Lit(At(px, x, y));
        // The tolerance of 0.01 is 1600 of 160000 pixels, which leaves room for the slanted edges
        // of radial fills.
        EXPECT_NEAR(lit / (400.0 * 400.0), c.amount, 0.01);
        // An empty fill has no lit point, so its litProbe is unused.
        if (c.amount > 0) {
            EXPECT_TRUE(Lit(At(px, SX(c.litProbe.x), SY(c.litProbe.y))));
        }
        EXPECT_FALSE(Lit(At(px, SX(c.darkProbe.x), SY(c.darkProbe.y))));
    }
}

TEST_F(ImageTest, SlicedKeepsBordersAndStretchesTheCentre) {
    Node* n = MakeRect(MakeCanvas(), "panel", {0, 0}, {600, 200});
    auto* img = n->AddComponent<Image>();
    img->sprite = "frame";  // 30 x 30: a 10 px red border around a green centre
    img->type = ImageType::Sliced;
    // Widths in sprite pixels, matching the 10 px red frame. Scaled as a whole, the 30 px sprite
    // would grow 20 times across 600 px and its left border would be 200 px wide.
    img->borderLeft = img->borderRight = img->borderTop = img->borderBottom = 10;
    std::vector<uint32_t> px = Capture();
    // The panel spans x = -300..300 and y = -100..100, so this probe and the next lie 5 px inside
    // an edge, in the middle of a 10 px border.
    EXPECT_EQ(At(px, SX(-295), SY(0)), 0xFF0000u) << "left border";
    EXPECT_EQ(At(px, SX(0), SY(95)), 0xFF0000u) << "top border";
    EXPECT_EQ(At(px, SX(-285), SY(0)), 0x00FF00u) << "15 px in: the centre, not a stretched border";
    EXPECT_EQ(At(px, SX(200), SY(-50)), 0x00FF00u);
}

TEST_F(ImageTest, NativeSizesAndSetNativeSize) {
    SpriteCache& cache = SpriteCache::Get();
    EXPECT_EQ(cache.NativeSize("square"), (Vec2{100, 100}));
    EXPECT_EQ(cache.NativeSize("wide"), (Vec2{240, 60})) << "from the viewBox when width/height are missing";
    // A PNG written now, found by path with its extension.
    std::filesystem::create_directories(OutDir());
    std::string png = OutDir() + "/native.png";
    // Unequal sides make swapped width and height show up.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF00FF00u);
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
    SDL_FreeSurface(s);
    // The surface is already freed, so the size has to come from the file itself.
    EXPECT_EQ(cache.NativeSize(png), (Vec2{37, 21}));

    Node* n = MakeRect(MakeCanvas(), "icon", {0, 0}, {10, 10});
    auto* img = n->AddComponent<Image>();
    img->sprite = "wide";
    img->SetNativeSize();
    EXPECT_EQ(n->RectSize(), (Vec2{240, 60}));

    Node* world = Root()->CreateChild("sprite");
    world->localScale = {2, 2};
    auto* sr = world->AddComponent<SpriteRenderer>();
    sr->sprite = "wide";
    // The icon drawn at the same centre reaches only x = -120..120, so the probes at 235 and 245
    // see the world sprite alone, 5 px either side of its edge at 240.
    std::vector<uint32_t> px = Capture();
    // 240 px / 100 per unit x scale 2 = 4.8 units = 480 px at the default camera.
    EXPECT_EQ(At(px, SX(235), SY(0)), 0x3366FFu);
    EXPECT_EQ(At(px, SX(245), SY(0)), 0x000000u);
}

TEST_F(ImageTest, BrokenOrMissingSpritesDrawAPlaceholderAndAreReportedOnce) {
    std::vector<std::string> errors;
    SetLogSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    Node* canvas = MakeCanvas();
    // The second name has no extension and is expected to be reported as broken.svg. The errors
    // are checked by index, so they have to arrive in the order in which the images are placed
    // here.
    const char* sprites[] = {"broken.png", "broken",
                             "no/such/sprite"};  // bad PNG, SVG that is not one, missing
    float x = -300;
    for (const char* s : sprites) {
        MakeRect(canvas, s, {x, 0}, {200, 200})->AddComponent<Image>()->sprite = s;
        x += 300;
    }
    std::vector<uint32_t> first = Capture();
    // The second frame meets the same three failures again; a sprite that was retried or reported
    // per frame would raise the count above three.
    std::vector<uint32_t> second = Capture();
    // Removed before the ASSERT, which returns from the test on failure and would leave the sink
    // pointing at a dead vector.
    SetLogSink(nullptr);
    ASSERT_EQ(errors.size(), 3u) << "one error per sprite, not per frame";
    EXPECT_NE(errors[0].find("broken.png"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("broken.svg"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("no/such/sprite"), std::string::npos) << errors[2];
    for (float cx : {-300.0f, 0.0f, 300.0f}) {
        // The rectangle is 200 wide, so cx - 100 is its leftmost column; y = 50 keeps the probe
        // away from the corners, where the cross could colour it too.
        EXPECT_EQ(At(second, SX(cx - 100), SY(50)), 0xFF00FFu) << "magenta outline at x " << cx;
        EXPECT_EQ(At(second, SX(cx), SY(0)), 0xFF00FFu) << "and its cross";
    }
}

TEST_F(ImageTest, ScreenshotWritesThePngOrSaysWhyNot) {
    MakeRect(MakeCanvas(), "img", {0, 0}, {100, 100})->AddComponent<Image>()->color = {0, 0, 1, 1};
    std::string path = OutDir() + "/shots/nested/shot.png";
    // Earlier runs may have left the folders behind. With them gone, the screenshot has to create
    // both levels itself.
    std::filesystem::remove_all(OutDir() + "/shots");
    std::string error;
    ASSERT_TRUE(Renderer::Get().Screenshot(path, &error)) << error;
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, kWidth);
    EXPECT_EQ(s->h, kHeight);
    SDL_FreeSurface(s);

    std::filesystem::create_directories(OutDir());
    std::string blocker = OutDir() + "/not-a-dir";
    {
        // A regular file stands where the path needs a directory, so the write below must fail
        // whatever the user's permissions are.
        FILE* f = fopen(blocker.c_str(), "w");
        ASSERT_NE(f, nullptr);
        fclose(f);
    }
    // The failure is intended, so logging is off just for this call; the error string is still
    // filled in and has to name the path.
    SetLogEnabled(false);
    EXPECT_FALSE(Renderer::Get().Screenshot(blocker + "/shot.png", &error));
    SetLogEnabled(true);
    EXPECT_NE(error.find(blocker + "/shot.png"), std::string::npos) << error;
}

TEST_F(ImageTest, RenderTweensReachTheirTargetsAndEndWithTheirOwner) {
    Node* canvas = MakeCanvas();
    Node* n = MakeRect(canvas, "img", {0, 0}, {100, 100});
    auto* img = n->AddComponent<Image>();
    auto* group = n->AddComponent<CanvasGroup>();
    auto* cam = Root()->CreateChild("camera")->AddComponent<Camera>();
    DOFade(img, 0.2f, 0.5f);
    DOFillAmount(img, 0.4f, 0.5f);
    DOFade(group, 0, 0.5f);
    DOOrthoSize(cam, 5, 0.5f);
    // The steps have to outlast the 0.5 duration of all four tweens, so that the exact end values
    // can be compared.
    Step(40);
    EXPECT_FLOAT_EQ(img->color.a, 0.2f);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.4f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);

    DOColor(img, {1, 0, 0, 1}, 1);
    Step(10);
    n->SetActive(false);  // hiding the owner ends the tween where it was
    Step(60);
    // Green is on its way to 0 in this tween. A value still above 0.1 after 60 more steps shows
    // that it stopped when the node was hidden.
    EXPECT_GT(img->color.g, 0.1f);
    // The cast selects the Image overload, as a bare nullptr would fit the CanvasGroup one too. A
    // null target yields a tween that is not active.
    EXPECT_FALSE(DOFade(static_cast<Image*>(nullptr), 1, 1).IsActive());
}

TEST_F(ImageTest, LayoutPropertiesAreReadAndBadValuesNamed) {
    nlohmann::json doc = nlohmann::json::parse(R"({
      "name": "root", "components": [{"type": "Canvas", "sortingOrder": 20}],
      "rect": {"size": [1080, 1920]},
      "children": [
        {"name": "bar", "rect": {"size": [300, 40]},
         "components": [{"type": "Image", "color": "#ff000080", "imageType": "filled", "fillMethod": "radial360",
                         "fillAmount": 0.5, "fillOrigin": 2, "clockwise": false}]},
        {"name": "bad", "rect": {"size": [10, 10]},
         "components": [{"type": "Image", "fillMethod": "diagonal"}, {"type": "Label", "alignment": "Sideways"}]}
      ]})");
    LayoutResult r = Layout::FromJson(doc, "UI/Test");
    // The two bad values in the document do not prevent a tree from being built; they are only
    // listed in the errors.
    ASSERT_TRUE(r.root);
    auto* img = r.root->Find("bar")->GetComponent<Image>();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->type, ImageType::Filled);
    EXPECT_EQ(img->fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.5f);
    EXPECT_FALSE(img->clockwise);
    // The alpha byte 0x80 is 128 / 255, about 0.502, hence the tolerance.
    EXPECT_NEAR(img->color.a, 0.5f, 0.01f);
    EXPECT_EQ(r.root->GetComponent<Canvas>()->sortingOrder, 20);
    ASSERT_EQ(r.errors.size(), 2u) << r.ErrorText();
    // An error starts with the name passed to FromJson, then gives the path to the value with
    // indexes from 0: the second child, its first component, the field.
    EXPECT_NE(r.errors[0].find("UI/Test: /children/1/components/0/fillMethod"), std::string::npos)
        << r.errors[0];
    EXPECT_NE(r.errors[1].find("/children/1/components/1/alignment"), std::string::npos) << r.errors[1];
}
