/*
 * Checks easing curves, tweens on nodes, the event bus and the main-thread dispatcher. The tween
 * tests start a tween, run frames of 1/60 s and read the node's transform and the completion
 * count.
 */
#include "EngineFixture.h"
#include "engine/events/EventBus.h"
#include "engine/tween/Tween.h"

using namespace engine;

TEST(Ease, PinnedValuesOfStandardCurves) {
    struct Case {
        Ease e;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},   {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBounce, 1.0f, 1.0f},  {Ease::InOutQuad, 0.25f, 0.125f},
    };
    // OutQuad at 0.5 is 1 - 0.25 = 0.75, for example. The Back curves leave the 0 to 1 range by
    // the same 0.0876975 at either end.
    for (auto& c : cases) EXPECT_NEAR(Evaluate(c.e, c.t), c.expected, 1e-5) << static_cast<int>(c.e);
    Ease parsed;
    ASSERT_TRUE(ParseEase("OutBack", parsed));
    EXPECT_EQ(parsed, Ease::OutBack);
    EXPECT_FALSE(ParseEase("Wobbly", parsed));
}

using TweenTest = EngineTest;

TEST_F(TweenTest, DelayDefaultEaseCompletionAndKill) {
    Node* n = Root()->CreateChild("n");
    int done = 0;
    DOLocalMoveX(n, 100, 1).SetDelay(0.5f).OnComplete([&] { ++done; });
    Step(30);
    EXPECT_NEAR(n->localPosition.x, 0, 0.01) << "still in its delay";
    Step(30);
    EXPECT_NEAR(n->localPosition.x, 75, 0.5) << "OutQuad at half time";
    // One frame more than the remaining half second, to absorb rounding in the summed time.
    Step(31);
    EXPECT_FLOAT_EQ(n->localPosition.x, 100);
    EXPECT_EQ(done, 1);

    Node* m = Root()->CreateChild("m");
    DOScale(m, 2, 1).OnComplete([&] { ++done; });
    Step(10);
    EXPECT_EQ(TweenManager::Get().Kill(m), 1);
    Step(60);
    EXPECT_LT(m->localScale.x, 2);
    EXPECT_EQ(done, 1) << "a killed tween does not complete";
    DOScale(m, 3, 1).OnComplete([&] { ++done; });
    // With completion asked for, the end value and the callback both arrive within the call,
    // without a frame.
    TweenManager::Get().Kill(m, /*complete=*/true);
    EXPECT_FLOAT_EQ(m->localScale.x, 3);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, JumpLandsOnTargetAndHiddenOwnerEndsTween) {
    Node* n = Root()->CreateChild("n");
    float peak = 0;
    // The arc ends at height 0 again, so its peak has to be sampled while the tween runs.
    DOLocalJump(n, {4, 0, 0}, 2, 1, 1).OnUpdate([&] { peak = std::max(peak, n->localPosition.y); });
    Step(61);
    EXPECT_FLOAT_EQ(n->localPosition.x, 4);
    EXPECT_FLOAT_EQ(n->localPosition.y, 0);
    EXPECT_NEAR(peak, 2, 0.05);

    DOLocalMoveX(n, 10, 1);
    n->SetActive(false);
    Step(61);
    n->SetActive(true);
    EXPECT_FLOAT_EQ(n->localPosition.x, 4);
}

namespace {
struct Listener : Behaviour {};
}  // namespace

TEST_F(TweenTest, EventBusOrderOwnerLifetimeAndReset) {
    auto* a = Root()->CreateChild("a")->AddComponent<Listener>();
    std::vector<int> seen;
    // Passing a as owner ties this listener to the node's life; the next one has no owner and is
    // removed by its token.
    EventBus::Get().Register(
        6, [&](int v) { seen.push_back(v * 10 + 1); }, a);
    auto t = EventBus::Get().Register(6, [&](int v) { seen.push_back(v * 10 + 2); });
    EventBus::Get().Register(23, [&](int) { seen.push_back(99); });
    EventBus::Get().Post(6, 1);
    // Entries are value * 10 + listener number, so 11 before 12 shows registration order.
    EXPECT_EQ(seen, (std::vector<int>{11, 12}));
    a->node()->Destroy();
    Step();
    EventBus::Get().Post(6, 2);
    EXPECT_EQ(seen.back(), 22);
    EXPECT_EQ(seen.size(), 3u);
    EventBus::Get().Unregister(t);
    EXPECT_EQ(EventBus::Get().ListenerCount(6), 0u);
    EventBus::Get().Reset();
    EventBus::Get().Post(23);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(TweenTest, DispatcherRunsWorkFromOtherThreadsOnNextFrame) {
    int ran = 0;
    std::thread worker([&] { MainThreadDispatcher::Get().Post([&] { ++ran; }); });
    // Joining first guarantees the work is queued before the frame, and ran still at 0 shows that
    // the worker did not execute it.
    worker.join();
    EXPECT_EQ(ran, 0);
    Step();
    EXPECT_EQ(ran, 1);
}
