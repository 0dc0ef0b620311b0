// The ads as the player sees them: the full-screen overlay with its count and close button,
// and the banner strip; windowed the player closes ads with that button.
#include "engine/render/Label.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "services/ServiceControls.h"
#include "services/StandInFixture.h"
#include "services/ads/AdOverlay.h"
#include "services/ads/AdScreen.h"

namespace {

using services::AdFormat;
using services::AdOverlay;

// Runs the overlay on a headless renderer with the rule that the player closes ads, so the tests
// can press the real close button and read the labels without opening a window.
class AdOverlayTest : public StandInTest {
  protected:
    void SetUp() override {
        StandInTest::SetUp();
        // SDL picks its video driver from the environment when it starts up, so this has to be set
        // before the renderer is initialised.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        ASSERT_TRUE(engine::Renderer::Get().InitHeadless(1080, 1920, &error)) << error;
        // The settings are filled in before Start. The short latencies let a load finish within
        // the 0.2 s the tests step, and the different show times, 3 and 4 s, are the numbers the
        // countdown texts are checked against.
        config.interstitial.latency = 0.1;
        config.rewarded.latency = 0.1;
        config.interstitial.showSeconds = 3;
        config.rewarded.showSeconds = 4;
        config.banner.refreshSeconds = 0;
        services::ServiceStandIns::Get().SetWindowed(false);
        services::AdScreen::Get().SetPlayerCloses(true);  // the windowed rule, without threads
        Start();
        M().InitializeSdk();
        StepSeconds(0.3);
    }
    void TearDown() override {
        // AdScreen is shared by the whole process, so the rule would carry over into later tests
        // if it were left on.
        services::AdScreen::Get().SetPlayerCloses(false);
        StandInTest::TearDown();
        engine::EventSystem::Get().Reset();
        engine::Renderer::Get().Shutdown();
    }
    static services::MediationSimulator& M() { return services::ServiceStandIns::Get().MediationSim(); }
    // Gives null both when there is no overlay and when the path does not exist, so the helpers
    // below need a single check for either case.
    static engine::Node* Find(const char* path) {
        auto* overlay = AdOverlay::Current();
        return overlay ? overlay->node()->Find(path) : nullptr;
    }
    // The placeholder turns a missing node into a readable mismatch in the test output. A node
    // that is found must carry a Label.
    static std::string Text(const char* path) {
        auto* n = Find(path);
        return n ? n->GetComponent<engine::Label>()->text : "<missing>";
    }
    // Looks at the whole chain of parents, so the close button also counts as hidden when the
    // full-screen panel around it is switched off.
    static bool Shown(const char* path) {
        auto* n = Find(path);
        return n && n->ActiveInHierarchy();
    }
    // Has no null check, so call it only while a full-screen ad is up.
    static void PressClose() { Find("adFullScreen/adClose")->GetComponent<engine::Button>()->Press(); }
};

TEST_F(AdOverlayTest, TheInterstitialClosesOnlyOnceItsCountHasRunOut) {
    int hidden = 0;
    M().interstitial.hidden.Subscribe([&](const services::MediationAdInfo&) { ++hidden; });
    M().LoadInterstitial("u");
    StepSeconds(0.2);
    M().ShowInterstitial("u", "btn_play");
    Step();
    ASSERT_NE(AdOverlay::Current(), nullptr);
    EXPECT_TRUE(Shown("adFullScreen"));
    EXPECT_EQ(Text("adFullScreen/adTitle"), "Advertisement");
    EXPECT_EQ(Text("adFullScreen/adPlacement"), "btn_play");
    EXPECT_EQ(Text("adFullScreen/adCountdown"), "Close in 3");
    EXPECT_FALSE(Shown("adFullScreen/adClose"));
    services::ServiceControls::CloseFullScreenAd();  // not yet
    // The count of 3 s has run out, yet the ad must still be up. This also shows that the close
    // request made too early was dropped and not kept for later.
    StepSeconds(3.1);
    EXPECT_EQ(hidden, 0) << "the player closes it, not a timer";
    ASSERT_TRUE(Shown("adFullScreen/adClose"));
    PressClose();
    // The press is followed by one step before the hidden event and the panel are checked.
    Step();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(Shown("adFullScreen"));
}

TEST_F(AdOverlayTest, ARewardedVideoPaysAtTheEndOfItsCountdownAndAnEarlyCloseForfeitsIt) {
    int rewards = 0, hidden = 0;
    M().rewarded.rewardReceived.Subscribe(
        [&](const services::MediationReward&, const services::MediationAdInfo&) { ++rewards; });
    M().rewarded.hidden.Subscribe([&](const services::MediationAdInfo&) { ++hidden; });
    // The early close goes first on purpose. The watched pass then expects a total of exactly 1,
    // which holds only if the skipped ad paid nothing.
    for (bool early : {true, false}) {
        SCOPED_TRACE(early ? "early close" : "watched");
        M().LoadRewardedAd("r");
        StepSeconds(0.2);
        M().ShowRewardedAd("r", "get_gacha");
        // One second into a 4 s ad leaves "Reward in 3". Unlike the interstitial, the close button
        // is usable during the countdown, and its text warns that the reward is lost.
        StepSeconds(1);
        EXPECT_EQ(Text("adFullScreen/adCountdown"), "Reward in 3");
        EXPECT_EQ(Text("adFullScreen/adClose/adCloseText"), "Skip (no reward)");
        if (!early) {
            // Brings the total to 4.1 s, just past the end of the countdown. The reward has to
            // arrive here, before the button is pressed.
            StepSeconds(3.1);
            EXPECT_EQ(Text("adFullScreen/adCountdown"), "Reward earned");
            EXPECT_EQ(rewards, 1) << "paid while still on screen";
        }
        PressClose();
        Step();
    }
    EXPECT_EQ(rewards, 1);
    // Both passes raise the hidden event, whether or not a reward was paid.
    EXPECT_EQ(hidden, 2);
}

// The strip follows the loaded ad and not the call to ShowBanner: right after that call there is
// still nothing on screen. Hiding likewise gets one step before the strip is checked.
TEST_F(AdOverlayTest, TheBannerStripShowsWhichBannerIsUp) {
    M().CreateBanner("b", services::BannerPosition::BottomCenter);
    M().ShowBanner("b");
    EXPECT_EQ(services::ServiceControls::BannerOnScreen(), "none") << "nothing until it has an ad";
    StepSeconds(0.6);
    EXPECT_EQ(services::ServiceControls::BannerOnScreen(), "standard");
    EXPECT_TRUE(Shown("adBanner"));
    EXPECT_EQ(Text("adBanner/adBannerText"), "Banner ad");
    M().HideBanner("b");
    Step();
    EXPECT_FALSE(Shown("adBanner"));
}

}  // namespace
