// The start-up sequence of the app root and the scene changes behind the fade.
#include "AppFixture.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "game/app/Fader.h"
#include "game/app/IAdsManager.h"
#include "game/app/Initiate.h"

using namespace tessaline;
using engine::Node;

namespace {

// Scenes are empty nodes named after the scene; "Broken" cannot be built.
void PlainScenes() {
    // A null node together with an error text is how a builder reports a scene that failed to
    // load.
    engine::SceneManager::Get().SetBuilder(
        [](const std::string& name, std::string* error) -> std::unique_ptr<Node> {
            if (name == "Broken") {
                *error = "Scenes/Broken: missing file";
                return nullptr;
            }
            return std::make_unique<Node>(name);
        });
}

struct SceneChangeTest : AppTest {
    void SetUp() override {
        AppTest::SetUp();
        QuietLog();
        MakeContent();
        engine::RegisterEngineComponents();
        PlainScenes();
    }
    // The fader hangs under the persistent root, so it outlives the scene change it hides. Null
    // means that no fade is running, which the tests use to see the end of one.
    static Fader* FindFader() {
        Node* n = engine::Engine::Get().PersistentRoot()->Find("Fader");
        return n ? n->GetComponent<Fader>() : nullptr;
    }
    // Frames until the active scene becomes name (or limit).
    static int FramesUntilScene(const std::string& name, int limit = 300) {
        // Steps before it checks, so 1 means the scene arrived in the first frame. The limit of
        // 300 frames is 5 seconds at 60 frames a second, and -1 means the scene never came.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (engine::SceneManager::Get().ActiveSceneName() == name) return i;
        }
        return -1;
    }
};

// Stands in for the ad layer. It is both a component and an IAdsManager, so it can be added to the
// root's node. It records what it is asked for and shows nothing.
struct FakeAds : engine::Behaviour, IAdsManager {
    int inits = 0;
    std::vector<bool> requests;  // isInGame of each request
    void Init() override { ++inits; }
    std::string placement;
    void ShowInterByTime(const std::string& eventLogShow, std::function<void()> close,
                         bool isInGame) override {
        placement = eventLogShow;
        requests.push_back(isInGame);
        // The close action runs before the call returns, so a test can count it at once. An empty
        // function is skipped, as calling it would throw.
        if (close) close();
    }
};

}  // namespace

TEST_F(SceneChangeTest, FadeCoversInAboutPointEightThreeSecondsAndDropsASecondRequest) {
    // The test starts in "Home" and the second request asks for "Home" too, so if that request
    // ran, the scene would change back.
    engine::SceneManager::Get().LoadScene("Home");
    Step();
    Initiate::Fade("GamePlay", engine::Color::Black(), 1.2f);
    Initiate::Fade("Home", engine::Color::Black(), 1.2f);
    EXPECT_TRUE(Initiate::areWeFading);
    int frames = FramesUntilScene("GamePlay");
    // At 1.2 a second the cover needs 1 / 1.2 = 0.83 s, or 50 frames. The tolerance of 0.04 s
    // allows about two frames either way.
    EXPECT_NEAR(frames / 60.0, 0.83, 0.04);
    Fader* fader = FindFader();
    ASSERT_NE(fader, nullptr);
    EXPECT_TRUE(fader->isFadeIn);
    // The scene changes only under a fully opaque cover, so the swap itself is not seen.
    EXPECT_FLOAT_EQ(fader->myCanvas->alpha, 1);
    Step();
    // One frame takes off 1.2 / 60 = 0.02, which leaves 0.98.
    EXPECT_NEAR(fader->alpha, 1 - 1.2f / 60, 1e-3) << "two routines step, the cover fades at 1.2 a second";
    int uncover = 0;
    while (FindFader() && uncover < 300) Step(), ++uncover;
    EXPECT_NEAR(uncover / 60.0, 0.85, 0.05);
    EXPECT_FALSE(Initiate::areWeFading);
    // Two seconds would be enough for a waiting second fade to cover the screen and change the
    // scene.
    Wait(2);
    EXPECT_EQ(engine::SceneManager::Get().ActiveSceneName(), "GamePlay") << "the second request was dropped";
}

TEST_F(SceneChangeTest, FadeFollowsGameTimeAndASceneThatCannotLoadIsUncovered) {
    engine::Time().timeScale = 0;
    Initiate::Fade("GamePlay", engine::Color::Black(), 1.2f);
    Wait(2);
    ASSERT_NE(FindFader(), nullptr);
    // The fader is there but has not darkened in two seconds, because it moves on game time and
    // that is stopped.
    EXPECT_FLOAT_EQ(FindFader()->alpha, 0);
    engine::Time().timeScale = 1;
    EXPECT_GT(FramesUntilScene("GamePlay"), 0);
    // Lets the uncovering finish, since a request made during a fade is dropped.
    Wait(1.5);

    Initiate::Fade("Broken", engine::Color::Black(), 1.2f);
    // Covering and uncovering take about 0.83 s each, so 3 s is enough for both even though no
    // scene arrives.
    Wait(3);
    EXPECT_EQ(FindFader(), nullptr) << "no scene came: the old one is uncovered";
    EXPECT_FALSE(Initiate::areWeFading) << "and later scene changes still work";
    EXPECT_EQ(engine::SceneManager::Get().ActiveSceneName(), "GamePlay");
}

TEST_F(SceneChangeTest, StartUpWaitsForConsentThenHoldsFourSecondsAndFollowsTheLoad) {
    auto& consent = services::ConsentSimulator::Get();
    consent.ApplyWords({"required", "no-fail", "latency", "0"}, nullptr);
    Node* bar = Root()->CreateChild("bar");
    auto* fill = bar->AddComponent<engine::Image>();
    GameController* root = MakeRoot();
    // The ad component and the progress bar are in place before Awake, so the start-up sequence
    // has both to work with.
    auto* ads = root->node()->AddComponent<FakeAds>();
    root->progressBar = fill;
    root->Awake();
    // Both values are stored before the answer comes, as they are read when the root initialises:
    // level 3 is copied to CURRENT_LEVEL_PLAY, and 0 leaves the haptics off.
    engine::Prefs().SetInt("CURRENT_LEVEL", 3);
    engine::Prefs().SetInt("ONOFF_VIBRATION", 0);
    Wait(6);  // slow consent: the bar fills in 200 fixed steps and stays full
    EXPECT_TRUE(consent.IsFormShowing());
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
    EXPECT_FALSE(root->IsInitialised());
    EXPECT_EQ(ads->inits, 0) << "nothing starts before the answer";

    engine::Time().timeScale = 0.5f;
    // Initialisation runs inside this call, so the results are checked without stepping a frame.
    consent.AnswerForm(true);
    EXPECT_TRUE(root->IsInitialised());
    EXPECT_EQ(ads->inits, 1);
    EXPECT_EQ(engine::Prefs().GetInt("is_tracked_premission"), 1);
    EXPECT_EQ(engine::Prefs().GetInt("CURRENT_LEVEL_PLAY"), 3);
    EXPECT_FALSE(root->haptics.Enabled());
    EXPECT_FLOAT_EQ(engine::AudioSystem::Get().Channel(0).Volume(), 0.4f);
    // 4 s of game time at half speed: 8 s.
    Wait(7.9);
    EXPECT_EQ(engine::SceneManager::Get().ActiveSceneName(), "");
    // After 7.9 s at half speed 3.95 s of the hold have passed. These 60 frames add another 0.5 s
    // of game time, which covers the rest.
    int frames = FramesUntilScene("Home", 60);
    EXPECT_GT(frames, 0);
    // Start-up also restores normal speed, one frame after "Home" becomes active at the latest.
    Step();
    EXPECT_FLOAT_EQ(engine::Time().timeScale, 1);
}

TEST_F(SceneChangeTest, ShowInterByTimeGoesToTheAdManagerOrStraightOn) {
    GameController* root = MakeRoot();
    int closes = 0;
    root->ShowInterByTime(
        "show_inter_by_time_GamePlayControl_BackGame", [&] { ++closes; }, false);
    EXPECT_EQ(closes, 1) << "no ad layer: the close action runs at once";
    auto* ads = root->node()->AddComponent<FakeAds>();
    // The fake was added after the first call, and Awake is run so that the root takes it up.
    root->Awake();
    root->ShowInterByTime(
        "show_inter_by_time_GamePlayControl_BackGame", [&] { ++closes; }, true);
    // The count rises by exactly one: the fake runs the close action and the root does not run it
    // again.
    EXPECT_EQ(closes, 2);
    // A single entry, because the first call came before the fake was there; it also shows that
    // isInGame is passed on unchanged.
    EXPECT_EQ(ads->requests, std::vector<bool>{true});
    EXPECT_EQ(ads->placement, "show_inter_by_time_GamePlayControl_BackGame");
}
