/*
 * Checks how remote configuration is fetched, cached, parsed and read through typed getters that
 * fall back to the caller's default. Most fixture tests point config.remote.url at a file or a
 * local HTTP server, call Fetch, and then read keys. Fetching has two steps: the task returned by
 * FetchData completes first, and the keys appear only after a later activation. The controller's
 * state is static, so a test that plays several launches calls ResetForLaunch between them, while
 * the cache file in the test's folder carries over.
 */
#include "game/analytics/RemoteConfigController.h"

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/time/Clock.h"
#include "game/ads/AdsFixture.h"
#include "services/TestHttpServer.h"

namespace {

using tessaline::RemoteConfigController;

// Numbers and switches are mostly written as text, with one bare number and one bare boolean to
// show that those are readable too. The nested object has no text form and is left out.
const char* kDocument = R"({
  "delay_show_initi_ads": "12.5",
  "delay_comma": "12,5",
  "switch_yes": "yes",
  "switch_off": "off",
  "switch_maybe": "maybe",
  "switch_empty": "",
  "switch_upper": "TRUE",
  "level_test": "7",
  "level_fraction": "7.5",
  "as_number": 12.5,
  "as_bool": true,
  "welcome": "hello",
  "not_a_value": {"a": 1}
})";

class RemoteConfigTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("tessaline-remote-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        config.remote.optionalDocument = false;
    }
    void TearDown() override {
        ServicesTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    // Writes to the same file name each time, so a second call in one test replaces the earlier
    // document.
    std::string WriteDocument(const std::string& text) {
        auto path = dir / "remote.json";
        std::ofstream(path) << text;
        return "file://" + path.string();
    }
    // The launch's fetch, run to its end on the simulated timeline.
    void Fetch() {
        // The services must be started before the fetch. An ASSERT that fails here returns from
        // Fetch only, and the calling test carries on.
        StartServices(dir.string());
        auto task = RemoteConfigController::FetchData();
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 5));
        StepSeconds(1);  // fetch-and-activate
    }
    std::filesystem::path dir;
};

TEST_F(RemoteConfigTest, TypedGettersReadRemoteTextOrFallBackToTheCallersDefault) {
    config.remote.url = WriteDocument(kDocument);
    EXPECT_EQ(RemoteConfigController::GetFloatConfig("delay_show_initi_ads", 30), 30)
        << "nothing before the fetch";
    Fetch();
    // Defaults and expected values are kept as text, so one table can serve four getters; the type
    // letter picks the getter and how the default is converted.
    struct Row {
        const char* key;
        char type;  // f, b, i, s
        const char* defaultValue;
        const char* expected;
    } rows[] = {
        {"delay_show_initi_ads", 'f', "30", "12.5"},
        {"delay_comma", 'f', "30", "30"},  // a decimal comma is not a number here
        {"switch_yes", 'b', "false", "true"},
        {"switch_off", 'b', "true", "false"},
        {"switch_maybe", 'b', "true", "true"},
        {"switch_maybe", 'b', "false", "false"},
        {"switch_empty", 'b', "true", "false"},
        {"switch_upper", 'b', "false", "true"},
        {"level_test", 'i', "5", "7"},
        {"level_fraction", 'i', "5", "5"},
        {"as_number", 'f', "1", "12.5"},
        {"as_bool", 'b', "false", "true"},
        {"welcome", 's', "hi", "hello"},
        {"not_a_value", 's', "dflt", "dflt"},      // left out of the configuration
        {"is_show_intro", 'b', "false", "false"},  // absent remotely: the call site's default
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        std::string got;
        switch (r.type) {
            case 'f':
                // The "{}" format prints the shortest form of a float, so 30 gives "30" and 12.5
                // gives "12.5", matching the table. std::to_string would give "12.500000".
                got = fmt::format("{}",
                                  RemoteConfigController::GetFloatConfig(r.key, std::stof(r.defaultValue)));
                break;
            case 'i':
                got = std::to_string(RemoteConfigController::GetIntConfig(r.key, std::stoi(r.defaultValue)));
                break;
            case 'b':
                // Only the exact word "true" in the default column counts as true. switch_maybe is
                // listed with both defaults to prove that an unreadable word returns the default
                // and not a fixed value.
                got = RemoteConfigController::GetBoolConfig(r.key, std::string(r.defaultValue) == "true")
                          ? "true"
                          : "false";
                break;
            default:
                got = RemoteConfigController::GetStringConfig(r.key, r.defaultValue);
                break;
        }
        EXPECT_EQ(got, r.expected);
    }
}

TEST(RemoteConfigParse, NumbersUseThePointAndNothingElse) {
    // An empty optional means the text is rejected. Surrounding spaces, a sign and an exponent are
    // accepted; a trailing letter as in "12.5s" spoils the whole text instead of yielding 12.5.
    // "1e99" is refused because it does not fit a float, and "nan" and "inf" are refused although
    // many parsers take them.
    struct {
        const char* text;
        std::optional<float> value;
    } floats[] = {{"12.5", 12.5f}, {" 3 ", 3.f}, {"+2", 2.f}, {"-1.25", -1.25f}, {"1e2", 100.f}, {"12,5", {}},
                  {"12.5s", {}},   {"", {}},     {"nan", {}}, {"inf", {}},       {"1e99", {}}};
    for (auto& f : floats) EXPECT_EQ(RemoteConfigController::ParseFloat(f.text), f.value) << f.text;
    // "5.0" is rejected and not cut to 5, and 99999999999 is beyond the range of a 32-bit int, so
    // it gives no value instead of a wrapped one.
    struct {
        const char* text;
        std::optional<int> value;
    } ints[] = {{"5", 5}, {"-3", -3}, {" 8", 8}, {"5.0", {}}, {"99999999999", {}}, {"x", {}}};
    for (auto& i : ints) EXPECT_EQ(RemoteConfigController::ParseInt(i.text), i.value) << i.text;
}

TEST_F(RemoteConfigTest, AnHttpDocumentIsFetchedTheSameWay) {
    TestHttpServer server(R"({"delay_show_initi_ads_ingame": "45"})");
    config.remote.url = server.Url();
    Fetch();
    EXPECT_EQ(RemoteConfigController::GetFloatConfig("delay_show_initi_ads_ingame", 100), 45);
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(RemoteConfigTest, BadDocumentsAndFailedFetchesLeaveEveryDefault) {
    // Both servers are declared outside the loop because the stage functions capture them by
    // reference and run later.
    TestHttpServer notFound("{}", false, 404);
    TestHttpServer stalled("", true);
    struct {
        const char* what;
        std::function<void()> stage;
    } cases[] = {
        {"not JSON", [&] { config.remote.url = WriteDocument("delay_show_initi_ads = 12"); }},
        {"not an object", [&] { config.remote.url = WriteDocument(R"(["delay_show_initi_ads", "12"])"); }},
        {"missing file", [&] { config.remote.url = "file://" + (dir / "absent.json").string(); }},
        {"HTTP 404", [&] { config.remote.url = notFound.Url(); }},
        {"timeout",
         [&] {
             config.remote.url = stalled.Url();
             config.remote.timeoutSeconds = 0.3;
         }},
        {"throttled",
         [&] {
             config.remote.url = WriteDocument(kDocument);
             config.remote.throttled = true;
         }},
        {"no network",
         [&] {
             config.remote.url = WriteDocument(kDocument);
             engine::Device::Get().SetInternetReachability(engine::NetworkReachability::NotReachable);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins like a new launch. Restoring the default config also undoes the short
        // timeout or the throttling set by an earlier case, so the order of the table does not
        // matter.
        RemoteConfigController::ResetForLaunch();
        config = services::ServicesConfig::Defaults();
        config.remote.optionalDocument = false;
        // A configuration left in the cache could be served in place of the staged failure and
        // hide it.
        std::filesystem::remove(dir / "remote_config.cache.json");
        engine::Device::Get().SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Has to come after the resets above, which would otherwise overwrite what the case sets
        // up.
        c.stage();
        Fetch();
        // No keys at all, not just a missing one: a document that cannot be used must not be taken
        // over in part.
        EXPECT_EQ(RemoteConfigController::KeyCount(), 0u);
        EXPECT_EQ(RemoteConfigController::GetFloatConfig("delay_show_initi_ads", 30), 30);
    }
}

TEST_F(RemoteConfigTest, AFetchWithinSixHoursIsServedFromTheCache) {
    // The age of the cache is judged by the device clock, so the test replaces that clock and
    // moves it by hours: first fetch at 08:00, second launch at 13:00, third at 15:00.
    auto clock = std::make_shared<engine::SimulatedClock>(engine::DateTime::FromCivil(2024, 3, 1, 8, 0, 0));
    engine::SetDeviceClock(clock);
    TestHttpServer server(R"({"level_test": "9"})");
    config.remote.url = server.Url();
    Fetch();
    ASSERT_EQ(server.Requests(), 1);

    // The next launch, five hours later: the cached configuration, no network.
    clock->Advance(5 * 3600);
    // Forgets the configuration in memory but leaves the cache file, which is what a restart of
    // the game looks like. The value 9 read below can then come only from the cache, as the
    // request count stays at 1.
    RemoteConfigController::ResetForLaunch();
    Fetch();
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(RemoteConfigController::GetIntConfig("level_test", 5), 9);

    // Seven hours after the first fetch: fetched again.
    clock->Advance(2 * 3600);
    // The age counts from the fetch at 08:00, not from the launch at 13:00 that was served from
    // the cache. Otherwise it would be two hours here and no second request would follow.
    RemoteConfigController::ResetForLaunch();
    Fetch();
    EXPECT_EQ(server.Requests(), 2);
    // The device clock is shared by the whole process, so the simulated one is taken out again for
    // the tests that follow.
    engine::SetDeviceClock(nullptr);
}

TEST_F(RemoteConfigTest, GettersOnTheMainThreadWhileTheKeySetIsPublishedFromAnother) {
    config.remote.url = WriteDocument(kDocument);
    Fetch();
    // Atomic because the main thread writes it while the publisher reads it.
    std::atomic<bool> stop{false};
    std::thread publisher([&] {
        while (!stop) RemoteConfigController::ReloadActiveKeys();
    });
    int remote = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = RemoteConfigController::GetFloatConfig("delay_show_initi_ads", 30);
        // Either value is tolerated inside the loop, so this line catches only a damaged read. The
        // count after the loop is stricter and demands the remote value in every one of the 20000
        // rounds.
        ASSERT_TRUE(v == 12.5f || v == 30.f);
        remote += v == 12.5f;
        ASSERT_EQ(RemoteConfigController::GetIntConfig("absent_key", 4), 4);
    }
    stop = true;
    // The thread must be joined before it goes out of scope, since destroying a joinable
    // std::thread terminates the process.
    publisher.join();
    EXPECT_EQ(remote, 20000) << "keys are only ever added";
}

TEST_F(RemoteConfigTest, KeysAppearOnlyWhenThisLaunchsFetchHasActivated) {
    config.remote.url = WriteDocument(kDocument);
    StartServices(dir.string());
    auto task = RemoteConfigController::FetchData();
    // FetchData only starts the work: no simulated time has passed, so nothing can be published
    // yet.
    EXPECT_EQ(RemoteConfigController::KeyCount(), 0u);
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 5));
    EXPECT_EQ(RemoteConfigController::KeyCount(), 0u) << "the first step done, activation still running";
    ASSERT_TRUE(StepUntil([] { return RemoteConfigController::KeyCount() > 0; }, 2));
    EXPECT_EQ(RemoteConfigController::GetFloatConfig("delay_show_initi_ads", 30), 12.5f);
}

}  // namespace
