// Delayed actions, the singleton base, auto-hide with the object pool, the top safe-area inset.
#include "AppFixture.h"
#include "engine/layout/Layout.h"
#include "engine/scene/ObjectPool.h"
#include "engine/time/Clock.h"
#include "game/app/DisableMe.h"
#include "game/app/Helper.h"
#include "game/app/SafeAreaTop.h"
#include "game/app/Singleton.h"
#include "game/app/UseProfile.h"
#include "game/app/scenes/GamePlayController.h"

using namespace tessaline;
using engine::Node;

namespace {
// Counts OnAwake calls, which shows whether a copy was accepted as the instance.
struct Marker : Singleton<Marker> {
    int created = 0;
    void OnAwake() override { ++created; }
};
// Adds nothing of its own; it gives a routine an owner whose node can be switched off.
struct Runner : engine::Behaviour {};
}  // namespace

struct UtilitiesTest : AppTest {};

TEST_F(UtilitiesTest, StartActionRunsOnceAfterGameTimeUnlessItsObjectIsSwitchedOff) {
    int runs = 0;
    Node* a = Root()->CreateChild("a");
    auto* runner = a->AddComponent<Runner>();
    runner->StartRoutine(Helper::StartAction([&] { ++runs; }, 1.0f));
    Wait(0.9);
    EXPECT_EQ(runs, 0);
    // The wait stands at 0.9 of 1.0 seconds. At time scale 0 another second adds nothing; the 0.2
    // after the restart brings it to 1.1 and the action runs.
    engine::Time().timeScale = 0;
    Wait(1);
    EXPECT_EQ(runs, 0) << "game time, so a stopped game holds it";
    engine::Time().timeScale = 1;
    Wait(0.2);
    EXPECT_EQ(runs, 1);
    Wait(2);
    EXPECT_EQ(runs, 1);

    runner->StartRoutine(Helper::StartAction([&] { ++runs; }, 0.5f));
    a->SetActive(false);
    Wait(1);
    a->SetActive(true);
    // Long enough for the 0.5 seconds to run out if the routine had been paused and not ended.
    Wait(1);
    EXPECT_EQ(runs, 1) << "switched off before the wait ended: never runs, not resumed";
}

TEST_F(UtilitiesTest, SingletonKeepsTheFirstAndDestroysLaterCopies) {
    Node* first = Root()->CreateChild("first");
    auto* m1 = first->AddComponent<Marker>();
    EXPECT_EQ(Marker::Instance, m1);
    EXPECT_EQ(m1->created, 1);
    Step();
    EXPECT_EQ(first->Root(), engine::Engine::Get().PersistentRoot())
        << "a top-level object survives scene changes";

    Node* second = Root()->CreateChild("second");
    auto* m2 = second->AddComponent<Marker>();
    // The later copy loses: its OnAwake is skipped, and its whole node is destroyed, not just the
    // component.
    EXPECT_EQ(Marker::Instance, m1);
    EXPECT_EQ(m2->created, 0);
    EXPECT_TRUE(second->IsDestroyed());
    // Destroying the holder clears Instance, which makes room for the third marker.
    first->Destroy();
    Step();
    EXPECT_EQ(Marker::Instance, nullptr);

    Node* scoped = Root()->CreateChild("scoped");
    auto* m3 = std::make_unique<Marker>().release();
    // AddComponent would wake the marker before this flag could be changed, so the marker is built
    // apart and attached afterwards.
    m3->dontDestroyOnLoad = false;
    scoped->AttachComponent(std::unique_ptr<engine::Behaviour>(m3));
    Step();
    EXPECT_EQ(scoped->Root(), Root()) << "a screen controller stays with its scene";
    scoped->Destroy();
    Step();
}

TEST_F(UtilitiesTest, DisableMeHidesOrReturnsToThePool) {
    auto dir = MakeContent();
    WriteFile(dir / "UI" / "Spark.json",
              R"({"name": "Spark", "components": [{"type": "DisableMe", "isPool": true, "time": 0.5}]})");
    // The JSON names its component by a string, so the type has to be registered before the pool
    // spawns from it.
    engine::ComponentRegistry::Get().Register<DisableMe>("DisableMe");
    engine::ObjectPool pool("UI/Spark");
    Node* a = pool.Spawn(Root());
    ASSERT_NE(a, nullptr) << pool.LastError();
    Wait(0.6);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.FreeCount(), 1);
    Node* again = pool.Spawn(Root());
    EXPECT_EQ(again, a) << "the hidden instance is reused";
    // The only pooled instance is in use again, so this call has to build a second one. The next
    // wait, 0.6 against a hide time of 0.5, returns both.
    Node* b = pool.Spawn(Root());
    EXPECT_NE(b, a);
    EXPECT_EQ(pool.Count(), 2);
    Wait(0.6);
    EXPECT_EQ(pool.FreeCount(), 2);

    Node* plain = Root()->CreateChild("plain");
    plain->AddComponent<DisableMe>()->isPool = true;
    EXPECT_EQ(plain->GetComponent<DisableMe>()->time, 1.0f);
    // The id is kept because the node is gone after the wait and its pointer may no longer be
    // used.
    uint64_t plainId = plain->id();
    Wait(1.1);
    EXPECT_EQ(engine::Engine::Get().FindNodeById(plainId), nullptr) << "an object from no pool is destroyed";

    Node* hide = Root()->CreateChild("hide");
    auto* d = std::make_unique<DisableMe>().release();
    // isPool keeps its default here, so the node is switched off and not destroyed.
    d->time = 0.25f;
    hide->AttachComponent(std::unique_ptr<engine::Behaviour>(d));
    Wait(0.3);
    EXPECT_FALSE(hide->activeSelf());
    EXPECT_FALSE(hide->IsDestroyed());
}

TEST_F(UtilitiesTest, PoolForgetsInstancesDestroyedWithTheirScene) {
    auto dir = MakeContent();
    WriteFile(dir / "UI" / "Dot.json", R"({"name": "Dot"})");
    engine::ObjectPool pool("UI/Dot");
    pool.Spawn(Root());
    // One instance stays in use and one is returned, so both kinds are present when the scene
    // goes.
    engine::ObjectPool::Despawn(pool.Spawn(Root()));
    EXPECT_EQ(pool.Count(), 2);
    // Dropping the scene root destroys both instances without going through the pool. The pool has
    // to notice, or a later Spawn could hand out a dead node.
    engine::Engine::Get().SetSceneRoot(nullptr);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_NE(pool.Spawn(Root()), nullptr);

    engine::ObjectPool missing("UI/Nothing");
    EXPECT_EQ(missing.Spawn(Root()), nullptr);
    EXPECT_NE(missing.LastError().find("UI/Nothing"), std::string::npos) << missing.LastError();
}

TEST_F(UtilitiesTest, SafeAreaTopMovesTheTopEdgeByTheNotch) {
    struct Case {
        engine::Rect safe;
        float top;
    };
    // A 1920-pixel screen; the panel is 192 units high, so one screen pixel is 0.1 unit.
    const Case cases[] = {{{0, 0, 1080, 1920}, 0}, {{0, 0, 1080, 1800}, -12}, {{0, 60, 1080, 1780}, -8}};
    for (const auto& c : cases) {
        engine::Device::Get().SetScreen(1080, 1920);
        engine::Device::Get().SetSafeArea(c.safe);
        auto panel = std::make_unique<Node>("panel");
        panel->hasRect = true;
        panel->sizeDelta = {1080, 192};
        panel->AddComponent<SafeAreaTop>();
        // The offset is read right after this call with no frame between, so the screen and safe
        // area must be set before the panel joins the tree.
        Node* p = Root()->AddChild(std::move(panel));
        EXPECT_NEAR(p->OffsetMax().y, c.top, 1e-3) << c.safe.h;
        p->Destroy();
    }
}

TEST_F(UtilitiesTest, DuelMarkerRunsTheDayCheckWhenCreated) {
    auto clock =
        std::make_shared<engine::SimulatedClock>(engine::DateTime::FromCivil(2026, 12, 23, 10, 0, 0));
    // The device clock is shared by the whole process and the controller is not handed one, so the
    // test sets it here and clears it at the end.
    engine::SetDeviceClock(clock);
    Root()->CreateChild("GamePlayMarker")->AddComponent<GamePlayController>();
    // Read only after the marker exists: without the day check this first read would give
    // yesterday and the comparison would fail.
    UseProfile profile;
    EXPECT_EQ(profile.LastTimeOnline(), clock->Now()) << "a fresh install stores today at once";
    EXPECT_EQ(GamePlayController::Instance->node()->name, "GamePlayMarker");
    engine::SetDeviceClock(nullptr);
}
