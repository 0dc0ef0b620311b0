/*
 * Plays ad and level sessions against simulated services and checks what reaches the analytics and
 * attribution outputs, as files in a temporary directory or as lines held by the simulators. A
 * test adjusts `config` first, then starts the services with that directory, and then drives the
 * controller directly or through the ad manager while stepping simulated frames. Analytics events
 * depend on a shared initialised flag, which the fixture clears before and after a test, so tests
 * that expect events must set it. Attribution reports are expected whatever that flag says.
 */
#include "game/analytics/AnalyticsController.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "game/ads/AdsFixture.h"
#include "game/analytics/AppFlyerOrvane.h"

namespace {

using tessaline::AnalyticsController;
using tessaline::MediationType;

// A file that can't be opened gives an empty list, so a missing log shows up as a wrong line
// count. A final newline adds no empty entry.
std::vector<std::string> FileLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class AnalyticsTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Process id plus test name keeps tests running in parallel out of one another's files.
        dir = std::filesystem::temp_directory_path() /
              ("tessaline-analytics-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers from an earlier process that had the same id, which would otherwise mix
        // with the new lines.
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        // The base goes first because it shuts the simulators down; the directory their files live
        // in is removed after that.
        AdsTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

// The edge cases of the event table, played through the ad manager, land in analytics.jsonl
// exactly as follows: names, parameter names in order, and value types (text, integer, number).
TEST_F(AnalyticsTest, AScriptedSessionWritesExactlyTheseEventsInOrder) {
    // With no banner filled, no banner revenue can land between the scripted events. The adaptive
    // format is switched back on near the end.
    config.banner.fill = false;
    config.adaptive.fill = false;
    config.collapsible.fill = false;
    // Makes the rewarded show report a click, the source of the ads_reward_click row.
    config.rewarded.click = true;
    config.rewarded.revenue = 0.012;
    config.interstitial.revenue = 0.006;
    config.adaptive.revenueMicros = 2500;
    config.adaptive.currency = "EUR";
    // Called directly because StartAds passes no directory, which would keep the files in memory.
    StartServices(dir.string());
    root = engine::Engine::Get().PersistentRoot()->CreateChild("GameController");
    ads = root->AddComponent<tessaline::AdmobAds>();
    ads->Init();
    ASSERT_TRUE(StepUntil(
        [&] { return ads->IsLoadedInterstitial() && Mediation().IsRewardedAdReady(Units().rewardedUnit); },
        3));

    // Before the service start-up has declared analytics usable: dropped, not kept for later.
    AnalyticsController::LogStartLevel(2, tessaline::UnlockCondition::Normal);
    // This show plays out its three seconds with analytics off, and the four seconds stepped also
    // cover the 0.2 second reload. Neither free_coins nor level 2 appears in the expected table.
    ads->ShowVideoReward({}, {}, {}, "free_coins", "2");
    StepSeconds(4);
    AnalyticsController::SetInitialized(true);

    AnalyticsController::LogStartLevel(3, tessaline::UnlockCondition::Normal);
    // A show refused for lack of a connection still logs the attempt: has_ads is True because the
    // ad is loaded, has_internet is False, and no ads_reward_offer row precedes it.
    engine::Device::Get().SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(ads->ShowVideoReward({}, {}, {}, "change_topic", "3"));
    engine::Device::Get().SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(StepUntil([&] { return Mediation().IsRewardedAdReady(Units().rewardedUnit); }, 3));
    // The full path: offer, attempt, get_gacha, the revenue pair, the click, then get_gacha a
    // second time.
    ASSERT_TRUE(ads->ShowVideoReward({}, {}, {}, "get_gacha", "3"));
    StepSeconds(4);
    ASSERT_TRUE(StepUntil([&] { return ads->IsLoadedInterstitial(); }, 3));
    ads->countdownAdsclick = 31;
    ads->ShowInterstitialClick(false, "btn_play", {});
    StepSeconds(3);
    AnalyticsController::LogLevelEnd(3, tessaline::UnlockCondition::Normal, true);
    // Fill is changed on the running simulator. The fixture set the refresh interval to 0, so one
    // load pays once: 2500 micros, written as 0.0025 EUR.
    Network().FormatSettings(services::AdFormat::AdaptiveBanner).fill = true;
    ads->LoadBannerAdmob();
    StepSeconds(1);
    AnalyticsController::SetUserProperties();

    const std::string rewarded =
        R"("ad_source":"AppLovin","ad_unit_name":"sample-max-rewarded","ad_format":"REWARDED","value":0.012,"currency":"USD")";
    const std::string inter =
        R"("ad_source":"AppLovin","ad_unit_name":"sample-max-interstitial","ad_format":"INTER","value":0.006,"currency":"USD")";
    const std::string banner =
        R"("ad_source":"admob","ad_unit_name":"banner","ad_format":"banner","value":0.0025,"currency":"EUR")";
    // The level here is the integer -1, whereas the level events write theirs as text.
    const std::string showInter = R"("actionWatch":"btn_play","has_ads":"False","level":-1)";
    const std::vector<std::string> expected = {
        R"({"event":"level_start","params":{"level":"3","level_mode":"Normal"}})",
        R"({"event":"watch_video_game","params":{"actionWatch":"change_topic","has_ads":"True","has_internet":"False","level":"3"}})",
        R"({"event":"change_topic","params":{"placement":"change_topic"}})",
        R"({"event":"ads_reward_offer","params":{"placement":"get_gacha"}})",
        R"({"event":"watch_video_game","params":{"actionWatch":"get_gacha","has_ads":"True","has_internet":"True","level":"3"}})",
        R"({"event":"get_gacha","params":{"placement":"get_gacha"}})",
        R"({"event":"ad_revenue_sdk","params":{)" + rewarded + "}}",
        R"({"event":"ad_impression","params":{)" + rewarded + "}}",
        R"({"event":"ads_reward_click","params":{"placement":"get_gacha"}})",
        R"({"event":"get_gacha","params":{"placement":"get_gacha"}})",
        R"({"event":"show_inter","params":{)" + showInter + "}}",
        R"({"event":"btn_play","params":{)" + showInter + "}}",
        R"({"event":"ad_revenue_sdk","params":{)" + inter + "}}",
        R"({"event":"ad_impression","params":{)" + inter + "}}",
        R"({"event":"level_end","params":{"level":"3","level_mode":"Normal","success":"True"}})",
        R"({"event":"ad_revenue_sdk","params":{)" + banner + "}}",
        R"({"event":"ad_impression","params":{)" + banner + "}}",
        R"({"event":"sub_rev_fix","params":{)" + banner + "}}",
        R"({"userProperty":"retent_type","value":"0"})",
        R"({"userProperty":"days_played","value":"1"})",
        R"({"userProperty":"level","value":"1"})",
    };
    auto lines = FileLines(dir / "analytics.jsonl");
    // Must stop the test on a mismatch, since the loop indexes `lines` by the size of `expected`.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST_F(AnalyticsTest, RevenueReachesAttributionWithTheMediationCodesWhateverAnalyticsSays) {
    StartServices(dir.string());
    struct {
        bool initialised;
        MediationType type;
        bool sub;
        const char* source;
        int code;
        // The events column counts analytics lines: two for revenue, a third (sub_rev_fix) when
        // sub is true, and none while uninitialised.
        size_t events;
    } rows[] = {
        {true, MediationType::Admob, true, "admob", 1, 3},
        {true, MediationType::Max, false, "AppLovin", 3, 2},
        {false, MediationType::Admob, true, "admob", 1, 0},
        {true, static_cast<MediationType>(7), false, "other", 12, 2},
    };
    auto& analytics = services::ServiceStandIns::Get().AnalyticsSim();
    auto& attribution = services::ServiceStandIns::Get().AttributionSim();
    for (auto& r : rows) {
        SCOPED_TRACE(r.source);
        AnalyticsController::SetInitialized(r.initialised);
        // Lines pile up across the rows, so the count is taken as a difference.
        size_t before = analytics.Lines().size();
        // 1250 micros divided by 1e6 gives 0.00125; the double divisor keeps this from being
        // integer division.
        AnalyticsController::LogAdsRevenue(r.source, "native_ads", "native_ads", 1250 / 1e6, "USD", r.type,
                                           r.sub);
        EXPECT_EQ(analytics.Lines().size() - before, r.events);
        // The newest line must belong to this row even with analytics off. Had the third row sent
        // nothing, the second row's code 3 would be read in place of 1.
        auto report = nlohmann::json::parse(attribution.Lines().back());
        EXPECT_EQ(report["mediationNetwork"], r.code);
        EXPECT_EQ(report["monetizationNetwork"], std::string(tessaline::MediationTypeName(r.type)));
        EXPECT_DOUBLE_EQ(report["revenue"].get<double>(), 0.00125);
        EXPECT_EQ(report["currency"], "USD");
        // Both sides are parsed and dumped again, which sorts the keys, so parameter order doesn't
        // matter here, unlike in the session test.
        EXPECT_EQ(report["params"].dump(),
                  nlohmann::json::parse(R"({"ad_unit":"native_ads","ad_type":"native_ads","placement":")" +
                                        std::string(r.source) + R"("})")
                      .dump());
    }
}

TEST_F(AnalyticsTest, AFailingServiceIsShruggedOff) {
    config.analyticsFailing = true;
    config.attributionFailing = true;
    StartServices(dir.string());
    // Lets the calls get past the initialised check, so the absent file comes from the failing
    // service and not from dropped events. An exception escaping any of these calls would fail the
    // test.
    AnalyticsController::SetInitialized(true);
    AnalyticsController::LogStartLevel(1, tessaline::UnlockCondition::Normal);
    AnalyticsController::LogAdsRevenue("admob", "banner", "banner", 0.1, "USD", MediationType::Admob, true);
    AnalyticsController::SetUserProperties();
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl"));
}

TEST_F(AnalyticsTest, TheAttributionSdkStartsWithoutEverWritingItsKeys) {
    StartServices(dir.string());
    auto* node = engine::Engine::Get().SceneRoot()->CreateChild("AppFlyer");
    auto* flyer = node->AddComponent<tessaline::AppFlyerOrvane>();
    // One frame runs the component's start-up before its instance and app id are checked.
    Step();
    EXPECT_EQ(tessaline::AppFlyerOrvane::_instance, flyer);
    EXPECT_EQ(flyer->appId, services::BuildSettings::Current().attributionAppId);
    StepSeconds(1);
    auto text = engine::ReadFile((dir / "attribution.jsonl").string()).value_or("");
    // The file holds one JSON object per line, so the first is cut out before parsing. A missing
    // file leaves empty text, which makes the parse throw and the test fail.
    auto start = nlohmann::json::parse(text.substr(0, text.find('\n')));
    EXPECT_EQ(start["event"], "start");
    // The record says that a key was supplied without repeating its text; the searches below cover
    // the whole file.
    EXPECT_EQ(start["devKey"], "given");
    EXPECT_EQ(start["appId"], "given");
    EXPECT_EQ(start["conversionListener"], true);
    EXPECT_EQ(text.find(services::BuildSettings::Current().attributionDevKey), std::string::npos);
    EXPECT_EQ(text.find(services::BuildSettings::Current().attributionAppId), std::string::npos);
    bool heard = false;
    // The message may sit anywhere in the log, so matches are accumulated over a locked copy of
    // the lines.
    for (auto& line : LogText()) heard |= line.find("conversion data received") != std::string::npos;
    EXPECT_TRUE(heard);
    for (auto& line : LogText())
        EXPECT_EQ(line.find(services::BuildSettings::Current().attributionDevKey), std::string::npos);
}

}  // namespace
