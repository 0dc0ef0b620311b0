/*
 * Tests the node tree: lifecycle callbacks, lookup, transforms, rect layout and scene changes.
 * Probe components append tagged names to a log that the fixture owns, so a test can compare the
 * exact order of callbacks. Checks made before and after Step separate what happens at once from
 * what waits for a frame.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {
// Records its lifecycle calls into a shared log.
struct Probe : Behaviour {
    std::vector<std::string>* log;
    std::string tag;
    Probe(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Awake() override { log->push_back(tag + ":Awake"); }
    void OnEnable() override { log->push_back(tag + ":OnEnable"); }
    void Start() override { log->push_back(tag + ":Start"); }
    void Update() override { log->push_back(tag + ":Update"); }
    void OnDisable() override { log->push_back(tag + ":OnDisable"); }
    void OnDestroy() override { log->push_back(tag + ":OnDestroy"); }
};
}  // namespace

// The log outlives the nodes: TearDown's reset still reports their last callbacks into it.
struct SceneTreeTest : EngineTest {
    std::vector<std::string> log;
};

TEST_F(SceneTreeTest, LifecycleOrderThroughShowHideAndDeferredDestroy) {
    Node* n = Root()->CreateChild("a");
    n->AddComponent<Probe>(&log, "a");
    // The node is already in the live tree, so both calls happen inside AddComponent; Start waits
    // for the first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    Step();
    EXPECT_EQ(log.back(), "a:Update");
    EXPECT_EQ(log[2], "a:Start");

    log.clear();
    n->SetActive(false);
    Step();
    n->SetActive(true);
    Step();
    // Showing the node again brings no second Start, and the frame spent hidden brings no Update.
    EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable", "a:OnEnable", "a:Update"}));

    log.clear();
    n->Destroy();
    // Taken while the node still exists: after the next Step the pointer is dead, and only the id
    // can be used to ask for it.
    uint64_t id = n->id();
    EXPECT_NE(Engine::Get().FindNodeById(id), nullptr) << "destroy waits for the end of the frame";
    EXPECT_EQ(Root()->Find("a"), nullptr) << "but a dying node is no longer found";
    Step();
    EXPECT_EQ(Engine::Get().FindNodeById(id), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(SceneTreeTest, DetachedTreeWakesOnlyWhenAttachedAndInactiveChildStaysAsleep) {
    auto detached = std::make_unique<Node>("panel");
    detached->AddComponent<Probe>(&log, "panel");
    Node* child = detached->CreateChild("hidden");
    // Hidden before the tree is attached, so attaching wakes the panel but passes over this child.
    child->SetActive(false);
    child->AddComponent<Probe>(&log, "hidden");
    EXPECT_TRUE(log.empty());
    Root()->AddChild(std::move(detached));
    EXPECT_EQ(log, (std::vector<std::string>{"panel:Awake", "panel:OnEnable"}));
    // Activation within a live tree takes effect at once, with no frame needed.
    child->SetActive(true);
    EXPECT_EQ(log.back(), "hidden:OnEnable");
}

TEST_F(SceneTreeTest, FindByPathIndexAndSiblingOrder) {
    Node* main = Root()->CreateChild("mainPanel");
    Node* a = main->CreateChild("btnA");
    Node* b = main->CreateChild("btnGacha");
    EXPECT_EQ(Root()->Find("mainPanel/btnGacha"), b);
    EXPECT_EQ(Root()->Find("mainPanel/nothing"), nullptr);
    EXPECT_EQ(main->GetChild(0), a);
    EXPECT_EQ(main->GetChild(5), nullptr);
    b->SetAsFirstSibling();
    EXPECT_EQ(main->GetChild(0), b);
    // Path includes the root's own name, while the paths given to Find start below the node that
    // searches.
    EXPECT_EQ(b->Path(), "Scene/mainPanel/btnGacha");
}

TEST_F(SceneTreeTest, WorldAndLocalConversionWithRotationAndScale) {
    Node* p = Root()->CreateChild("p");
    p->localPosition = {10, 0, 0};
    p->localScale = {2, 2};
    p->localRotation = 90;
    Node* c = p->CreateChild("c");
    c->localPosition = {1, 0, 0};
    Vec3 w = c->Position();
    // The local point (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by (10,
    // 0), which gives (10, 2).
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // Setting a world position has to undo the parent's move, turn and scale in reverse; reading
    // it back checks both directions.
    c->SetPosition({0, 0, 0});
    EXPECT_NEAR(c->Position().x, 0, 1e-4);
    EXPECT_NEAR(c->Position().y, 0, 1e-4);
}

TEST_F(SceneTreeTest, RectAnchorsStretchAndOffsets) {
    Node* canvas = Root()->CreateChild("canvas");
    canvas->hasRect = true;
    canvas->sizeDelta = {1080, 1920};
    Node* top = canvas->CreateChild("top");
    top->hasRect = true;
    top->anchorMin = {0, 1};
    top->anchorMax = {1, 1};
    top->pivot = {0.5f, 1};
    top->sizeDelta = {0, 200};
    // Across, the anchors span the canvas, so the width is 1080 + 0. Vertically they coincide, so
    // the height is the plain 200.
    EXPECT_EQ(top->RectSize(), Vec2(1080, 200));
    EXPECT_NEAR(top->Position().y, 960, 1e-3) << "pivot sits on the top edge";
    // Only the upper edge moves, to 960 - 50 = 910. The lower edge stays at 760, which leaves a
    // height of 150.
    top->SetOffsetMax({0, -50});
    EXPECT_NEAR(top->Position().y, 910, 1e-3);
    EXPECT_EQ(top->RectSize(), Vec2(1080, 150));
    Node* fill = top->CreateChild("fill");
    fill->SetStretch();
    EXPECT_EQ(fill->RectSize(), Vec2(1080, 150));
}

TEST_F(SceneTreeTest, PersistentObjectsSurviveSceneChange) {
    Node* keep = Root()->CreateChild("GameController");
    keep->DontDestroyOnLoad();
    Root()->CreateChild("temp");
    SceneManager::Get().SetBuilder([](const std::string& name, std::string*) {
        auto r = std::make_unique<Node>(name);
        r->CreateChild("fresh");
        return r;
    });
    std::vector<std::string> events;
    SceneManager::Get().AddUnloadedListener([&](const std::string& s) { events.push_back("unloaded " + s); });
    SceneManager::Get().AddLoadedListener([&](const std::string& s) { events.push_back("loaded " + s); });
    SceneManager::Get().LoadScene("Home");
    SceneManager::Get().LoadScene("GamePlay");  // same frame: ignored
    Step();
    EXPECT_EQ(SceneManager::Get().ActiveSceneName(), "Home");
    EXPECT_EQ(Root()->name, "Home");
    EXPECT_NE(Root()->Find("fresh"), nullptr);
    EXPECT_EQ(Root()->Find("temp"), nullptr);
    EXPECT_TRUE(keep->ActiveInHierarchy());
    EXPECT_EQ(keep->parent(), Engine::Get().PersistentRoot());
    // A single event shows that the second request was dropped and not queued, and no unload is
    // reported for the initial scene.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Home"}));
}

TEST_F(SceneTreeTest, AsyncLoadReportsProgressOverFrames) {
    SceneManager::Get().SetBuilder(
        [](const std::string& name, std::string*) { return std::make_unique<Node>(name); });
    auto op = SceneManager::Get().LoadSceneAsync("Home");
    std::vector<float> progress;
    // Bounded, so a load that never finishes fails the checks below instead of hanging the test.
    for (int i = 0; i < 5 && !op->isDone; ++i) {
        Step();
        progress.push_back(op->progress);
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_GE(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_LT(progress.front(), 1.0f);
}
