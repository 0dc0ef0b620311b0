/*
 * Checks coroutine routines started on a Behaviour: when their waits resume, which clock they
 * follow and what ends them. The coroutines report through pointers to the test's locals, and Step
 * moves time by 1/60 s a frame.
 */
#include <vector>

#include "EngineFixture.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {
struct Owner : Behaviour {};

Routine WaitThenMark(float seconds, double* resumedAt, int* frame) {
    co_await WaitForSeconds(seconds);
    *resumedAt = Time().time;
    *frame = static_cast<int>(Time().frameCount);
}

// The wait function is a parameter so that one endless loop can count half-second ticks on three
// different clocks.
Routine Counter(int* n, WaitAwaiter (*wait)(float)) {
    for (;;) {
        co_await wait(0.5f);
        ++*n;
    }
}

Routine Child(std::vector<int>* log) {
    log->push_back(1);
    co_await WaitForSeconds(0.1f);
    log->push_back(2);
}
Routine Parent(std::vector<int>* log) {
    co_await Child(log);
    log->push_back(3);
}
}  // namespace

using RoutineTest = EngineTest;

// 1.1 s is 66 frames of 1/60 s, so rounding in the summed time must not delay the resume to frame
// 67.
TEST_F(RoutineTest, GameTimeWaitResumesOnFirstFrameAtOrAfterTarget) {
    auto* o = Root()->CreateChild("o")->AddComponent<Owner>();
    double at = -1;
    int frame = -1;
    o->StartRoutine(WaitThenMark(1.1f, &at, &frame));
    Step(65);
    EXPECT_LT(at, 0) << "65 frames are 1.0833 s";
    Step(1);
    EXPECT_NEAR(at, 1.1, 1e-6);
    EXPECT_EQ(frame, 66);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeOnly) {
    auto* o = Root()->CreateChild("o")->AddComponent<Owner>();
    int scaled = 0, unscaled = 0, real = 0;
    o->StartRoutine(Counter(&scaled, &WaitForSeconds));
    o->StartRoutine(Counter(&unscaled, &WaitForSecondsUnscaled));
    o->StartRoutine(Counter(&real, &WaitForSecondsRealtime));
    Node* moving = Root()->CreateChild("m");
    Node* movingUnscaled = Root()->CreateChild("mu");
    DOLocalMoveX(moving, 10, 2).SetEase(Ease::Linear);
    DOLocalMoveX(movingUnscaled, 10, 2).SetEase(Ease::Linear).SetUpdate(true);
    Time().timeScale = 0;
    // One unscaled second: two 0.5 s ticks, and half of the 2 s linear move to 10, hence 5.
    Step(60);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 2);
    EXPECT_EQ(real, 2);
    EXPECT_FLOAT_EQ(moving->localPosition.x, 0);
    EXPECT_NEAR(movingUnscaled->localPosition.x, 5, 0.1);
    Time().timeScale = 1;
    Step(30);
    EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, HidingOrDestroyingOwnerEndsRoutinesAndDelayedActions) {
    Node* n = Root()->CreateChild("o");
    auto* o = n->AddComponent<Owner>();
    int ticks = 0;
    bool fired = false;
    o->StartRoutine(Counter(&ticks, &WaitForSeconds));
    o->Invoke([&] { fired = true; }, 1.0f);
    // 40 frames are 0.667 s, past the first tick at 0.5 s but short of the action due at 1 s.
    Step(40);
    EXPECT_EQ(ticks, 1);
    n->SetActive(false);
    n->SetActive(true);  // shown again: nothing resumes
    Step(120);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(fired);

    auto* o2 = Root()->CreateChild("o2")->AddComponent<Owner>();
    o2->Invoke([&] { fired = true; }, 0.5f);
    o2->node()->Destroy();
    Step(60);
    EXPECT_FALSE(fired);
    EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);
}

TEST_F(RoutineTest, AwaitedChildRunsToEndBeforeParentContinues) {
    auto* o = Root()->CreateChild("o")->AddComponent<Owner>();
    std::vector<int> log;
    RoutineHandle h = o->StartRoutine(Parent(&log));
    // The child runs up to its first wait inside StartRoutine, before any frame.
    EXPECT_EQ(log, std::vector<int>{1});
    Step(10);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(RoutineScheduler::Get().IsRunning(h));
}

TEST_F(RoutineTest, StopByHandleAndPredicateWait) {
    auto* o = Root()->CreateChild("o")->AddComponent<Owner>();
    int ticks = 0;
    RoutineHandle h = o->StartRoutine(Counter(&ticks, &WaitForSeconds));
    o->StopRoutine(h);
    Step(60);
    EXPECT_EQ(ticks, 0);
    bool go = false;
    int after = 0;
    // Pointers are passed as parameters because those are copied into the coroutine's frame, while
    // captures would stay in the lambda object.
    auto waiter = [](bool* flag, int* out) -> Routine {
        co_await WaitUntil([flag] { return *flag; });
        ++*out;
    };
    o->StartRoutine(waiter(&go, &after));
    Step(3);
    EXPECT_EQ(after, 0);
    go = true;
    Step();
    EXPECT_EQ(after, 1);
}
