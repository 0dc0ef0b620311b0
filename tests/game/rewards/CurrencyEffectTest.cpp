// The currency effects: texts of the floating variants, the pool, icons from the catalogue.
#include "engine/render/Camera.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "game/app/AppFixture.h"
#include "game/rewards/MoneyEffect.h"

using namespace tessaline;
using engine::Vec3;

namespace {

// Every test gets a fresh root with its effect controller, and a camera named "Main Camera" that
// the last test looks up by that name in order to remove it. The order in SetUp matters: fx is
// read from root, so MakeRoot has to run first.
struct CurrencyEffectTest : AppTest {
    void SetUp() override {
        AppTest::SetUp();
        QuietLog();
        UseGameContent();
        root = MakeRoot();
        fx = root->moneyEffectController;
        Root()->CreateChild("Main Camera")->AddComponent<engine::Camera>();
    }
    // The back of the pool is the effect created last, not the one used last. A reused effect
    // keeps its older place, so tests that run after a reuse look at front() or search the pool
    // instead. The pool must hold at least one effect before this is called.
    MoneyEffect* Last() { return fx->poolEffect.back(); }
    int Busy() {
        int n = 0;
        for (auto* e : fx->poolEffect) n += !e->IsFree();
        return n;
    }
    GameController* root = nullptr;
    MoneyEffectController* fx = nullptr;
};

}  // namespace

// Each row pairs the text passed in with the text the player should see. A number without a sign
// gains a plus, so "150" reads "+150" and "0" reads "+0", while "+3" and "-20" keep the sign they
// have. The short rise follows the same rule and lets words through unchanged.
TEST_F(CurrencyEffectTest, FloatingAmountsAndTextsReadAsTheCallerMeant) {
    struct Case {
        const char* value;
        bool shortRise;
        const char* shown;
    };
    const Case cases[] = {
        {"+3", false, "+3"},  {"-20", false, "-20"}, {"0", false, "+0"},       {"150", false, "+150"},
        {"12", true, "+12"},  {"-5", true, "-5"},    {"Not enough light!", true, "Not enough light!"},
    };
    for (const auto& c : cases) {
        fx->SpawnEffect_FlyUp({0, 0, 0}, Item::Light, c.value, engine::Color::White(), c.shortRise);
        MoneyEffect* e = nullptr;
        // The effect is found by being busy and showing the expected text, not by its place in the
        // pool. If the text came out wrong, e stays null and the assertion below stops the test
        // before anything is dereferenced.
        for (auto* p : fx->poolEffect)
            if (!p->IsFree() && p->addValueTxt->text == c.shown) e = p;
        ASSERT_NE(e, nullptr) << c.value;
        EXPECT_TRUE(e->addValueTxt->node()->activeSelf()) << c.value;
        EXPECT_FALSE(e->textContent->node()->activeSelf()) << c.value;
        EXPECT_EQ(e->iconItem->sprite, "Sprites/UI/Light") << c.value;
        // Lets the effect finish and go back to the pool. The search after this loop accepts any
        // busy effect, so one left floating could be mistaken for the text message.
        Wait(4);
    }
    fx->SpawnEffectText_FlyUp({0, 0, 0}, "meozz", engine::Color::White(), false);
    EXPECT_EQ(Last()->typeMoveEffect, TypeMoveEffect::FlyUp);
    MoneyEffect* text = nullptr;
    for (auto* p : fx->poolEffect)
        if (!p->IsFree()) text = p;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textContent->text, "meozz");
    EXPECT_FALSE(text->iconItem->node()->activeSelf());
}

// With timeScale at zero only unscaled time moves, so any motion or fading seen here proves that
// the effects do not depend on game time.
TEST_F(CurrencyEffectTest, EffectsComeFromAPoolThatOnlyGrowsAndTheyAnimateWhileGameTimeStops) {
    engine::Time().timeScale = 0;
    fx->SpawnEffectText_FlyUp({0, 0, 0}, "one", {1, 0, 0, 1}, false);
    fx->SpawnEffectText_FlyUp({0, 0, 0}, "two", {1, 0, 0, 1}, false);
    EXPECT_EQ(fx->poolEffect.size(), 2u) << "two messages at once float together";
    EXPECT_EQ(Busy(), 2);
    Wait(1);
    // The expected height is 180 * 0.6 = 108, and the tolerance of 40 accepts anything from 68 to
    // 148, so the exact easing curve can change a little without breaking the test.
    EXPECT_NEAR(Last()->childObj->localPosition.y, 180 * 0.6, 40) << "rising with the game stopped";
    EXPECT_LT(Last()->canvasGroup->alpha, 1);
    Wait(1.5);
    EXPECT_EQ(Busy(), 0) << "back to the pool when the rise ends";
    // Both effects are free by now, 2.5 s after they were spawned, and the first of them is taken.
    // It faded out on its earlier rise, so the alpha of 1 checked below shows that reuse restores
    // it.
    fx->SpawnEffectText_FlyUp({0, 0, 0}, "three", {1, 0, 0, 1}, true);
    EXPECT_EQ(fx->poolEffect.size(), 2u) << "a free effect is reused";
    EXPECT_FALSE(fx->poolEffect.front()->IsFree()) << "the first free one";
    EXPECT_FLOAT_EQ(fx->poolEffect.front()->canvasGroup->alpha, 1);

    fx->SpawnEffect_GoDestination({0, 0, 0}, Item::Coin, 3, nullptr, {2, 5, 0});
    Wait(0.2);
    size_t size = fx->poolEffect.size();
    int flying = 0;
    // Counts by movement type and not by being busy, so flying effects that have already landed
    // would be included too.
    for (auto* e : fx->poolEffect) flying += e->typeMoveEffect == TypeMoveEffect::MoveToCome;
    EXPECT_EQ(flying, 3) << "a fly-in never takes a floating effect";
    // The three icons need this time to land and become free. The second flight of three must then
    // fit into the same effects, which is why the pool size has to match the one noted before.
    Wait(2);
    fx->SpawnEffect_GoDestination({0, 0, 0}, Item::Coin, 3, nullptr, {2, 5, 0});
    Wait(0.2);
    EXPECT_EQ(fx->poolEffect.size(), size);
}

// Arrival times are taken from the unscaled clock inside the action itself, so both the flight
// time and the spacing between icons can be measured.
TEST_F(CurrencyEffectTest, FlyInLandsOnItsTargetAndRunsItsActionOncePerIcon) {
    std::vector<double> arrivals;
    Vec3 target{2, 5, 0};
    fx->SpawnEffect_GoDestination({0, 0, 0}, Item::Heart, 5, [&] { arrivals.push_back(engine::Time().unscaledTime); },
                                  target);
    double start = engine::Time().unscaledTime;
    Wait(1.25);
    EXPECT_TRUE(arrivals.empty()) << "0.3 s of pop-in, then a second of flight";
    // 1.75 s have now passed. The first icon lands at about 1.3 s and the fifth about 0.16 s
    // later, near 1.46 s, so all five are in. Five icons have four gaps, which makes each gap
    // about 0.04 s.
    Wait(0.5);
    ASSERT_EQ(arrivals.size(), 5u);
    EXPECT_NEAR(arrivals.front() - start, 1.3, 0.04);
    EXPECT_NEAR(arrivals.back() - arrivals.front(), 0.16, 0.04);

    // Where the icon itself ends, in the effects layer.
    engine::Vec2 landed;
    // The action runs on arrival, so it reads the position before the effect can be used for
    // anything else. The front effect is the right one because the earlier five are free again and
    // the first free one is taken. The icon sits three levels deep, so its place in the layer is
    // the sum of the three local offsets.
    fx->SpawnEffect_GoDestination({0, 0, 0}, Item::Coin, 1, [&] {
        MoneyEffect* e = fx->poolEffect.front();
        landed = e->node()->localPosition.xy() + e->childObj->localPosition.xy() + e->iconItem->node()->localPosition.xy();
    }, target);
    Wait(1.5);
    engine::Vec2 aim = *fx->LayerPoint(target);
    EXPECT_NEAR(landed.x, aim.x, 0.5);
    EXPECT_NEAR(landed.y, aim.y, 0.5);

    arrivals.clear();
    // Only the number of entries matters here, so the action pushes a plain 0 in place of a time.
    fx->SpawnEffect_GoDestination2({0, 0, 0}, Item::Coin, 99, [&] { arrivals.push_back(0); }, target, false, nullptr, 4);
    Wait(2);
    EXPECT_EQ(arrivals.size(), 1u) << "in the second form only the first icon acts";
}

// The entry is erased before the spawn, since the icon is looked up when an effect starts. A
// missing kind must cost the effect its icon only, not its text.
TEST_F(CurrencyEffectTest, AKindMissingFromTheCatalogueShowsNoIcon) {
    root->dataContain->giftDatabase.giftList.erase(Item::Heart);
    fx->SpawnEffect_FlyUp({0, 0, 0}, Item::Heart, "+1", engine::Color::White(), false);
    MoneyEffect* e = Last();
    EXPECT_FALSE(e->iconItem->node()->activeSelf());
    EXPECT_EQ(e->iconItem->sprite, "");
    EXPECT_EQ(e->addValueTxt->text, "+1") << "the text still shows";
}

// The direction is multiplied by the distance as it stands and is not normalised. From (1, 1)
// along (3, 4) at distance 1 the result is (4, 5), a move of length 5. A caller who wants a true
// distance has to pass a direction of length one.
TEST_F(CurrencyEffectTest, PointAtADistanceAlongADirection) {
    struct Case {
        float distance;
        Vec3 direction, from, expected;
    };
    const Case cases[] = {
        {250, {0, 1, 0}, {10, 20, 0}, {10, 270, 0}},
        {65, {0, 1, 0}, {0, 0, 0}, {0, 65, 0}},
        {1, {3, 4, 0}, {1, 1, 0}, {4, 5, 0}},
        {10, {0, 0, 0}, {5, 5, 0}, {5, 5, 0}},  // no direction: no move
    };
    for (const auto& c : cases) {
        Vec3 p = MoneyEffect::GetPointDistanceFromObject(c.distance, c.direction, c.from);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4);
    }
}

// DestroyImmediate takes effect at once, so the camera is already gone when the text is spawned.
// Without a camera the world point (3, 3) cannot be projected, and the position falls back to
// LayerOrigin.
TEST_F(CurrencyEffectTest, WithoutAMainCameraTextsStartAtTheScreenOrigin) {
    Root()->Find("Main Camera")->DestroyImmediate();
    ASSERT_EQ(engine::Camera::main(), nullptr);
    fx->SpawnEffectText_FlyUp({3, 3, 0}, "here", engine::Color::White(), false);
    engine::Vec2 at = Last()->node()->localPosition.xy();
    engine::Vec2 origin = fx->LayerOrigin();
    EXPECT_FLOAT_EQ(at.x, origin.x);
    EXPECT_FLOAT_EQ(at.y, origin.y);
}
