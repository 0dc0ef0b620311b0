// services.json and the build settings file: missing or malformed files fall back to defaults
// with one clear log line, and no per-build value ever reaches the log.
#include <filesystem>
#include <fstream>

#include "services/ServicesConfig.h"
#include "services/StandInFixture.h"
#include "services/core/BuildSettings.h"
#include "services/core/SettingsReader.h"

namespace {

// Gives each test an empty directory of its own. The process id and the test name are part of the
// path, so test runs in parallel do not overwrite each other's files.
class SettingsFilesTest : public StandInTest {
  protected:
    void SetUp() override {
        StandInTest::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("tessaline-settings-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run may have left a directory with the same name, and an old services.json in
        // it would spoil the test for a missing file.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        StandInTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the next line loads it. Writing the same name again replaces the old content.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::filesystem::path dir;
};

TEST_F(SettingsFilesTest, TheSamplesLoadWithoutAProblem) {
    // Load takes a directory and looks for services.json in it, so the sample is copied under that
    // name.
    std::filesystem::copy_file(std::string(TESSALINE_SOURCE_DIR) + "/content/services.sample.json",
                               dir / "services.json");
    auto c = services::ServicesConfig::Load(dir.string());
    // The message after << is built only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(Log().empty()) << Log().front();
    EXPECT_EQ(c.rewarded.showSeconds, 15);
    EXPECT_EQ(c.creative.headline, "Tessaline Atelier");
    // The remote file's address is expected inside the directory the settings were loaded from,
    // written as a file URL.
    EXPECT_EQ(c.remote.url, "file://" + (dir / "remote_config.json").lexically_normal().string());

    // Starts as false, so the check below passes only if Load sets it to true.
    bool ok = false;
    auto b = services::BuildSettings::Load(
        std::string(TESSALINE_SOURCE_DIR) + "/config/build_settings.sample.json", &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(Log().empty()) << Log().front();
    EXPECT_FALSE(b.interstitialUnit.empty());
    EXPECT_FALSE(b.storeLink.empty());
}

TEST_F(SettingsFilesTest, AMissingOrMalformedServicesFileGivesTheDefaultsWithOneLine) {
    auto missing = services::ServicesConfig::Load(dir.string());
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_NE(Log()[0].find("services.json not found"), std::string::npos);
    EXPECT_EQ(missing.interstitial.showSeconds,
              services::ServicesConfig::Defaults().interstitial.showSeconds);

    // Without this the line logged for the missing file would still be there and the count of one
    // below would fail.
    ClearLog();
    // The doubled comma is on the third line of the text, which is the line number the log has to
    // give. The 0.5 stands before the error, yet the rewarded latency must still equal its
    // default.
    Write("services.json", "{\n  \"ads\": {\n    \"latency\": 0.5,,\n  }\n}");
    auto malformed = services::ServicesConfig::Load(dir.string());
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_NE(Log()[0].find("line 3"), std::string::npos) << Log()[0];
    EXPECT_EQ(malformed.rewarded.latency, services::ServicesConfig::Defaults().rewarded.latency);
}

// A wrong field costs only itself: the latency of 2 next to the bad "fill" is still taken. Both
// bad fields are named by their path in a single log line, so the number of lines does not grow
// with the number of mistakes.
TEST_F(SettingsFilesTest, FieldsOfTheWrongTypeKeepTheirDefaultsAndAreNamed) {
    Write("services.json", R"({"ads": {"interstitial": {"fill": "no", "latency": 2},
                                     "rewarded": {"outcome": "sometimes"}},
                             "platform": {"dependencies": "available"}, "network": "none"})");
    auto c = services::ServicesConfig::Load(dir.string());
    EXPECT_TRUE(c.interstitial.fill);
    EXPECT_EQ(c.interstitial.latency, 2);
    EXPECT_TRUE(c.rewarded.watched);
    EXPECT_EQ(c.network, engine::NetworkReachability::NotReachable);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_NE(Log()[0].find("/ads/interstitial/fill"), std::string::npos);
    EXPECT_NE(Log()[0].find("/ads/rewarded/outcome"), std::string::npos);
}

TEST_F(SettingsFilesTest, BuildSettingsProblemsNeverQuoteTheirValues) {
    // Has 22 characters, so adding "!" in the last row makes 23 and breaks the shape asked for in
    // that message.
    const std::string secret = "TopSecretKey1234567890";
    struct {
        const char* what;
        std::string text;
        const char* mentions;
    } cases[] = {
        {"missing", "", "missing"},
        {"malformed", "{\"mediation\": {\"sdkKey\": \"" + secret + "\" \"banner\": 1}}", "line 1"},
        {"unterminated", "{\"attribution\": {\"devKey\": \"" + secret, "malformed JSON"},
        {"wrong type", "{\"mediation\": {\"sdkKey\": 42, \"banner\": \"" + secret + "\"}}",
         "/mediation/sdkKey"},
        {"dev key shape", "{\"attribution\": {\"devKey\": \"" + secret + "!\"}}", "22-character"},
    };
    // An empty text means that no file is written, which is the missing case. In the wrong type
    // row the marked value sits in a neighbouring field, so a message about sdkKey must not print
    // the text around it either.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLog();
        auto path = dir / "build_settings.json";
        // Removes the file of the row before, so the result does not depend on the order of the
        // rows.
        std::filesystem::remove(path);
        if (!c.text.empty()) Write("build_settings.json", c.text);
        // Starts as true, the opposite of what the missing and malformed rows expect, so Load
        // itself must set it to false.
        bool ok = true;
        auto b = services::BuildSettings::Load(path.string(), &ok);
        auto log = Log();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(c.mentions), std::string::npos) << log[0];
        // Searches for the first nine characters only, "TopSecret", so a message that quotes a
        // shortened value is caught as well.
        EXPECT_EQ(log[0].find(secret.substr(0, 9)), std::string::npos) << log[0];
        if (std::string(c.what) == "missing" || std::string(c.what) == "malformed") {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(b.mediationSdkKey.empty());
        }
    }
}

TEST(SettingsReaderTest, ParseErrorsGiveThePositionAndNotTheText) {
    std::string error;
    // The bare word on the second line is the error. A parser that quotes the unexpected token
    // would leak it, so the message may give the position only.
    EXPECT_FALSE(services::SettingsReader::Parse("{\n \"a\": secretword }", &error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_EQ(error.find("secret"), std::string::npos) << error;
    EXPECT_TRUE(services::SettingsReader::Parse("{\"a\": 1}", &error));
}

}  // namespace
