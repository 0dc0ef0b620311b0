/*
 * Builds small scenes and checks two views of the same stacking: the colour the renderer leaves at
 * a pixel and the node a hit test returns there. Helpers create world sprites with colliders and
 * canvases with images, so both kinds can compete for the screen centre. The later tests cover
 * group alpha, the conditions that let a tap pass through to what lies below, and the camera's
 * mapping between world and screen. Scenes are changed between hit tests without a new capture, so
 * a hit test has to reflect the current state of the tree.
 */
#include <functional>

#include "RenderFixture.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Image.h"
#include "engine/render/RectMask.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

uint32_t Rgb(Color c) {
    // Adding 0.5 before the cast rounds to the nearest value instead of down. The result is
    // 0xRRGGBB without alpha, the same form that At() returns, so the two compare directly.
    auto ch = [](float v) { return static_cast<uint32_t>(v * 255 + 0.5f); };
    return ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

// A 1 x 1 world unit square at the origin (100 px on screen), tappable.
Node* Sprite(Node* parent, const char* name, const char* layer, int order, Color c) {
    Node* n = parent->CreateChild(name);
    n->sortingLayer = layer;
    n->sortingOrder = order;
    auto* s = n->AddComponent<SpriteRenderer>();
    s->sprite = "square";
    s->color = c;
    // The collider makes the sprite something a tap can hit; without it the hit test could not be
    // compared with the drawn result.
    n->AddComponent<Collider2D>();
    return n;
}

Node* UiCanvas(Node* parent, RenderMode mode, int order, const char* layer = "Default",
               bool overrideSorting = false) {
    Node* n = parent->CreateChild("canvas");
    auto* c = n->AddComponent<Canvas>();
    c->renderMode = mode;
    c->sortingOrder = order;
    c->sortingLayerName = layer;
    // This decides whether a canvas nested in another one uses its own sortingOrder; the two
    // nested cases below differ in it.
    c->overrideSorting = overrideSorting;
    return n;
}

// A 200 x 200 square in the middle of its canvas.
Node* Square(Node* parent, const char* name, Color c) {
    Node* n = parent->CreateChild(name);
    n->hasRect = true;
    n->sizeDelta = {200, 200};
    n->AddComponent<Image>()->color = c;
    return n;
}

}  // namespace

using DrawOrderTest = RenderTest;

// Each case stacks things over the screen centre; the one drawn on top must also be what a tap hits.
TEST_F(DrawOrderTest, TopmostByLayerOrderTreeAndCanvasSorting) {
    struct Case {
        const char* name;
        // In each case the expected node is also the red one, which lets the loop check the pixel
        // against a single colour.
        std::function<Node*(Node* root)> build;  // returns the node expected on top
    };
    const Case cases[] = {
        {"sorting layer beats tree order",
         [](Node* r) {
             // The layer is compared before the order, so 0 in Hair wins over 50 in Dress. The
             // expected node is created first, so tree order alone would give the wrong answer.
             Node* top = Sprite(r, "hair", "Hair", 0, kRed);
             Sprite(r, "dress", "Dress", 50, kGreen);
             return top;
         }},
        {"order in layer beats tree order",
         [](Node* r) {
             Node* top = Sprite(r, "a", "Dress", 5, kRed);
             Sprite(r, "b", "Dress", 2, kGreen);
             return top;
         }},
        {"same layer and order: later in the tree",
         [](Node* r) {
             Sprite(r, "a", "Dress", 1, kGreen);
             // The extra group puts b one level deeper, so the rule covers position in the whole
             // tree and not just among siblings.
             return Sprite(r->CreateChild("group"), "b", "Dress", 1, kRed);
         }},
        {"unknown layer sorts as Default, above Background",
         [](Node* r) {
             // This case and the next bracket the place of an unknown layer. Here an order of 99
             // in Background does not lift the green sprite over it; in the next, 99 on the
             // unknown layer does not lift that sprite over Dress at -5.
             Node* top = Sprite(r, "unknown", "NoSuchLayer", 0, kRed);
             Sprite(r, "bg", "Background", 99, kGreen);
             return top;
         }},
        {"unknown layer sorts as Default, below Dress",
         [](Node* r) {
             Node* top = Sprite(r, "dress", "Dress", -5, kRed);
             Sprite(r, "unknown", "NoSuchLayer", 99, kGreen);
             return top;
         }},
        {"overlay canvas above any world sprite",
         [](Node* r) {
             // The numbers are set against the expected result: -10 on the overlay still wins over
             // 1000 in the Effect layer, so the two are not compared with each other.
             Node* top = Square(UiCanvas(r, RenderMode::Overlay, -10), "ui", kRed);
             Sprite(r, "fx", "Effect", 1000, kGreen);
             return top;
         }},
        {"overlay canvases by sortingOrder",
         [](Node* r) {
             Node* top = Square(UiCanvas(r, RenderMode::Overlay, 10), "high", kRed);
             Square(UiCanvas(r, RenderMode::Overlay, 0), "low", kGreen);
             return top;
         }},
        {"overlay canvases of equal order: tree order",
         [](Node* r) {
             Square(UiCanvas(r, RenderMode::Overlay, 5), "first", kGreen);
             return Square(UiCanvas(r, RenderMode::Overlay, 5), "second", kRed);
         }},
        {"nested override canvas sorts at its own order",
         [](Node* r) {
             Node* a = UiCanvas(r, RenderMode::Overlay, 0);
             Node* popup = UiCanvas(a, RenderMode::Overlay, 60, "Default", true);
             popup->hasRect = true;
             // The resulting order from bottom to top is base at 0, other at 20 and popup at 60,
             // although popup is a child of the order 0 canvas.
             Node* top = Square(popup, "popup", kRed);
             Square(UiCanvas(r, RenderMode::Overlay, 20), "other", kGreen);
             Square(a, "base", kBlue);  // after the popup in the tree but in the lower batch
             return top;
         }},
        {"nested canvas without override stays in its parent's batch",
         [](Node* r) {
             Node* a = UiCanvas(r, RenderMode::Overlay, 0);
             // The 60 has no effect without overrideSorting: inner is drawn with its parent at 0
             // and so ends up under the other canvas at 20.
             Node* inner = UiCanvas(a, RenderMode::Overlay, 60);
             inner->hasRect = true;
             Square(inner, "inner", kGreen);
             return Square(UiCanvas(r, RenderMode::Overlay, 20), "other", kRed);
         }},
        {"camera canvas sorts among sprites: above a lower layer",
         [](Node* r) {
             Node* top = Square(UiCanvas(r, RenderMode::Camera, 0, "UI"), "ui", kRed);
             Sprite(r, "dress", "Dress", 100, kGreen);
             return top;
         }},
        {"camera canvas sorts among sprites: below a higher layer",
         [](Node* r) {
             Square(UiCanvas(r, RenderMode::Camera, 0, "UI"), "ui", kGreen);
             // Popup is above UI, so even an order of -100 keeps this sprite over the canvas; the
             // case before has the canvas over Dress at 100.
             return Sprite(r, "popup", "Popup", -100, kRed);
         }},
        {"inside a canvas: later sibling on top",
         [](Node* r) {
             Node* c = UiCanvas(r, RenderMode::Overlay, 0);
             Square(c, "first", kGreen);
             return Square(c, "second", kRed);
         }},
    };
    // Collected over the whole loop. Two cases use NoSuchLayer and exactly one warning is
    // expected, so the reset between cases must not cause a second report.
    std::vector<std::string> warnings;
    SetLogSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Warning) warnings.emplace_back(m);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous scene has to go first, or its nodes would still cover the centre. Root() is
        // asked for after the reset, not kept from before it.
        Engine::Get().Reset();
        Node* expected = c.build(Root());
        std::vector<uint32_t> px = Capture();
        EXPECT_EQ(At(px, kWidth / 2, kHeight / 2), Rgb(kRed));
        EXPECT_EQ(Renderer::Get().HitTest({kWidth / 2.0f, kHeight / 2.0f}), expected);
    }
    // The sink holds a reference to the local vector, so it is removed before that vector goes out
    // of scope.
    SetLogSink(nullptr);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](auto& w) { return w.find("NoSuchLayer") != std::string::npos; }),
              1)
        << "an unknown layer is reported once";
}

TEST_F(DrawOrderTest, CanvasGroupAlphaMultipliesAndIgnoreParentGroupsStartsAfresh) {
    Node* canvas = MakeCanvas();
    auto column = [&](float x, bool ignoreParents) {
        Node* outer = MakeRect(canvas, "outer", {x, 0}, {200, 200});
        // The outer node has a group but no image, so the pixel shows the inner white square
        // alone, scaled by whichever alphas apply to it.
        outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
        Node* inner = MakeRect(outer, "inner", {0, 0}, {200, 200});
        auto* g = inner->AddComponent<CanvasGroup>();
        g->alpha = 0.5f;
        g->ignoreParentGroups = ignoreParents;
        inner->AddComponent<Image>()->color = {1, 1, 1, 1};
    };
    column(-300, false);
    column(300, true);
    std::vector<uint32_t> px = Capture();
    // White over black makes the channels equal, so the low byte is enough: 0.25 * 255 is about
    // 64, and 0.5 * 255 about 128 in the other column.
    EXPECT_NEAR(static_cast<int>(At(px, SX(-300), SY(0)) & 0xFF), 64, 2) << "0.5 x 0.5 of white over black";
    EXPECT_NEAR(static_cast<int>(At(px, SX(300), SY(0)) & 0xFF), 128, 2) << "only its own 0.5";
}

TEST_F(DrawOrderTest, HitTestSkipsNonBlockingGroupsMaskedInactiveAndNonTargets) {
    Node* canvas = MakeCanvas();
    Node* below = MakeRect(canvas, "below", {0, 0}, {400, 400});
    below->AddComponent<Image>();

    Node* glass = MakeRect(canvas, "glass", {0, 0}, {400, 400});
    glass->AddComponent<Image>();
    auto* group = glass->AddComponent<CanvasGroup>();

    // The mask spans y = 250..350, clear of the 400 x 400 squares, which end at y = 200. Its child
    // also covers y = 150, where only the mask can keep it from being hit or drawn.
    Node* viewport = MakeRect(canvas, "viewport", {0, 300}, {200, 100});
    viewport->AddComponent<RectMask>();
    Node* overflowing = MakeRect(viewport, "overflowing", {0, 0}, {200, 600});  // reaches y = 0..600
    overflowing->AddComponent<Image>()->color = kRed;

    Node* label = MakeRect(canvas, "decoration", {0, 0}, {400, 400});
    label->AddComponent<Image>()->raycastTarget = false;

    Renderer& r = Renderer::Get();
    Vec2 centre{static_cast<float>(SX(0)), static_cast<float>(SY(0))};
    EXPECT_EQ(r.HitTest(centre), glass) << "a non-target on top does not catch the tap";
    // The glass stays visible and on top; only its group now lets the tap through to the node
    // underneath.
    group->blocksRaycasts = false;
    EXPECT_EQ(r.HitTest(centre), below);
    glass->SetActive(false);
    // Blocking is switched on again so that being inactive is the only thing left that can make
    // the tap miss the glass.
    group->blocksRaycasts = true;
    EXPECT_EQ(r.HitTest(centre), below) << "inactive nodes are not hit";

    Vec2 inMask{static_cast<float>(SX(0)), static_cast<float>(SY(300))};
    Vec2 outsideMask{static_cast<float>(SX(0)),
                     static_cast<float>(SY(150))};  // on the child, outside the mask
    EXPECT_EQ(r.HitTest(inMask), overflowing);
    EXPECT_EQ(r.HitTest(outsideMask), below);
    std::vector<uint32_t> px = Capture();
    EXPECT_EQ(At(px, SX(0), SY(300)), Rgb(kRed));
    EXPECT_NE(At(px, SX(0), SY(150)), Rgb(kRed)) << "the mask clips drawing too";
}

TEST_F(DrawOrderTest, CameraMapsWorldToScreenAndColliderTapsFollowIt) {
    Node* camNode = Root()->CreateChild("camera");
    camNode->localPosition = {2, 1, 0};
    auto* cam = camNode->AddComponent<Camera>();
    // The size is half the visible height: 1920 / (2 * 4.8) = 200.
    cam->orthographicSize = 4.8f;  // 200 px per unit on a 1920 px high output
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 200);
    // The point lies one unit right of the camera and one above it, which gives 200 px right of
    // the centre and 200 px up.
    Vec2 s = cam->WorldToScreenPoint({3, 2, 0});
    EXPECT_FLOAT_EQ(s.x, kWidth / 2.0f + 200);
    EXPECT_FLOAT_EQ(s.y, kHeight / 2.0f - 200) << "world y up, screen y down";
    Vec3 w = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(w.x, 3, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);

    Node* target = Root()->CreateChild("target");
    target->localPosition = {3, 2, 0};
    auto* circle = target->AddComponent<Collider2D>();
    circle->shape = ColliderShape::Circle;
    circle->radius = 0.25f;  // 50 px
    Renderer& r = Renderer::Get();
    EXPECT_EQ(r.HitTest(s), target);
    EXPECT_EQ(r.HitTest(s + Vec2{45, 0}), target);
    // The offset is about 56.6 px long, beyond the 50 px radius, yet within the circle's bounding
    // square. A test of the box alone would wrongly report a hit.
    EXPECT_EQ(r.HitTest(s + Vec2{40, 40}), nullptr) << "outside the circle";
    ASSERT_TRUE(r.NodeScreenPoint(target).has_value());
    EXPECT_NEAR(r.NodeScreenPoint(target)->x, s.x, 1e-3);
}
