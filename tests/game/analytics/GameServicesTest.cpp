/*
 * Runs the services start-up chain on simulated time and checks which phase it ends in, what it
 * leaves initialised and when each step happens. The fixture serves the remote configuration from
 * a file in a folder of its own. A test changes config or reachability, calls Start, and then
 * moves time forward with StepSeconds or StepUntil, so the order of steps inside a test is its
 * timeline. The services are reached through static accessors and simulators, which is why the
 * base fixture's SetUp runs first.
 */
#include "game/analytics/GameServices.h"

#include <filesystem>
#include <fstream>

#include "game/ads/AdsFixture.h"

namespace {

using tessaline::AnalyticsController;
using tessaline::GameServices;
using tessaline::RemoteConfigController;
using Phase = GameServices::Phase;

class GameServicesTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The process id and the test name go into the path, so test processes running side by
        // side do not delete each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("tessaline-services-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "remote_config.json") << R"({"delay_show_initi_ads": "12.5"})";
        config.remote.url = "file://" + (dir / "remote_config.json").string();
        config.remote.optionalDocument = false;
    }
    void TearDown() override {
        ServicesTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    void Start() {
        StartServices(dir.string());
        tessaline::IService& startup = GameServices::Instance();  // how the start-up step holds it
        startup.Init();
    }
    static GameServices& S() { return GameServices::Instance(); }
    static services::ServicePlatformSimulator& Platform() {
        return services::ServiceStandIns::Get().PlatformSim();
    }
    static void SetOnline(bool online) {
        engine::Device::Get().SetInternetReachability(
            online ? engine::NetworkReachability::ReachableViaCarrierDataNetwork
                   : engine::NetworkReachability::NotReachable);
    }
    std::filesystem::path dir;
};

TEST_F(GameServicesTest, OnlineTheCheckRunsAtTheFirstSampleAndAnalyticsFollowIt) {
    Start();
    // 0.95 s and then 0.1 s more bracket the sample at one second: no check yet at 0.95 s, exactly
    // one at 1.05 s.
    StepSeconds(0.95);
    EXPECT_EQ(Platform().Checks(), 0);
    StepSeconds(0.1);
    EXPECT_EQ(Platform().Checks(), 1) << "about one second after start";
    EXPECT_FALSE(AnalyticsController::IsInitialized()) << "not before the check has passed";
    StepSeconds(0.4);
    EXPECT_TRUE(AnalyticsController::IsInitialized());
    EXPECT_TRUE(RemoteConfigController::IsInitialized());
    ASSERT_TRUE(StepUntil([] { return S().CurrentPhase() == Phase::Done; }, 2));
    EXPECT_TRUE(GameServices::StartupDone().IsCompleted());
    EXPECT_EQ(GameServices::StartupDone().Last(), true);
    // The keys are awaited separately, because reaching Done does not promise that the fetched
    // values are active yet.
    ASSERT_TRUE(StepUntil([] { return RemoteConfigController::KeyCount() > 0; }, 2));
    EXPECT_EQ(RemoteConfigController::GetFloatConfig("delay_show_initi_ads", 30), 12.5f);
    EXPECT_EQ(S().dependencyStatus, services::DependencyStatus::Available);
    EXPECT_EQ(services::ServiceStandIns::Get().SocialSim().Activations(), 1);
    StepSeconds(1.5);
    EXPECT_TRUE(S().SendToken) << "push messaging handed out its token";
}

TEST_F(GameServicesTest, OfflineAtStartItProceedsAtTheFirstSampleWithNetwork) {
    SetOnline(false);
    Start();
    // 19.5 + 0.45 = 19.95 s is still short of the sample at 20 s, and the next 0.1 s crosses it.
    // Regaining the network does not start the check by itself.
    StepSeconds(19.5);
    SetOnline(true);
    StepSeconds(0.45);
    EXPECT_EQ(Platform().Checks(), 0) << "the sample at 20 s has not come yet";
    StepSeconds(0.1);
    EXPECT_EQ(Platform().Checks(), 1);
    ASSERT_TRUE(StepUntil([] { return S().CurrentPhase() == Phase::Done; }, 3));
    EXPECT_TRUE(AnalyticsController::IsInitialized());
}

TEST_F(GameServicesTest, OfflineForNinetySecondsTheLaunchRunsOnDefaultsWithoutAnalytics) {
    SetOnline(false);
    Start();
    StepSeconds(60.1);
    EXPECT_EQ(S().CurrentPhase(), Phase::Failed);
    StepSeconds(30);
    SetOnline(true);
    // The network is back from 90.1 s to 100.1 s, time enough for several samples, yet the failed
    // phase must not start a check.
    StepSeconds(10);
    EXPECT_EQ(Platform().Checks(), 0) << "no second attempt within the launch";
    EXPECT_FALSE(AnalyticsController::IsInitialized());
    EXPECT_EQ(RemoteConfigController::GetFloatConfig("delay_show_initi_ads", 30), 30);
    // Logging before analytics are initialised has to be harmless: the call returns and no line
    // reaches the simulator.
    AnalyticsController::LogStartLevel(1, tessaline::UnlockCondition::Normal);
    EXPECT_TRUE(services::ServiceStandIns::Get().AnalyticsSim().Lines().empty());
    // A failed chain leaves StartupDone uncompleted instead of completing it with false, so code
    // that waits on it needs a way out of its own.
    EXPECT_FALSE(GameServices::StartupDone().IsCompleted());
}

TEST_F(GameServicesTest, AFailedDependencyCheckEndsTheChain) {
    config.platform.dependencies = services::DependencyStatus::UnavailableUpdaterequired;
    Start();
    StepSeconds(2);
    EXPECT_EQ(S().CurrentPhase(), Phase::Failed);
    EXPECT_EQ(S().dependencyStatus, services::DependencyStatus::UnavailableUpdaterequired);
    EXPECT_FALSE(AnalyticsController::IsInitialized());
    EXPECT_EQ(RemoteConfigController::KeyCount(), 0u);
}

TEST_F(GameServicesTest, AFetchThatMissesTheDeadlineStillLandsInTheBackground) {
    // 70 s is longer than the chain waits: at 61 s the phase is Failed with no keys, and the fetch
    // still delivers them later.
    config.remote.latency = 70;
    Start();
    StepSeconds(61);
    EXPECT_EQ(S().CurrentPhase(), Phase::Failed) << "the chain timed out";
    EXPECT_TRUE(AnalyticsController::IsInitialized()) << "the services were initialised before that";
    EXPECT_EQ(RemoteConfigController::KeyCount(), 0u);
    ASSERT_TRUE(StepUntil([] { return RemoteConfigController::KeyCount() > 0; }, 100));
}

TEST_F(GameServicesTest, ReachabilityChangesArePublishedOncePerChange) {
    std::vector<bool> seen;
    // Subscribed before Start, so the first published state is part of the sequence.
    GameServices::InternetSubject.Subscribe([&](const bool& online) { seen.push_back(online); });
    Start();
    StepSeconds(3.05);
    SetOnline(false);
    StepSeconds(3);
    engine::Time().timeScale = 0;  // real seconds: the game's time scale does not matter
    SetOnline(true);
    StepSeconds(2);
    // Several samples fall into each stretch, but only the first state and the two changes may
    // appear.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(GameServicesTest, TheSocialSdkReportsAnActivationOnlyWhenItInitialised) {
    config.social.initialises = false;
    Start();
    StepSeconds(1);
    EXPECT_EQ(services::ServiceStandIns::Get().SocialSim().Activations(), 0);
}

}  // namespace
