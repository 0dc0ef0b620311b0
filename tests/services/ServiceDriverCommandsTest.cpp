/*
 * Sends text commands through a real driver and checks what they do to the ad simulators. Execute
 * returns an empty string on success and a message on failure, and both tests rest on that rule.
 * One test runs valid lines in sequence and reads the simulators' settings after them, the other
 * runs faulty lines and looks for the telling part of each message. The fixture links the driver's
 * clock to its own stepping, so a command that waits moves the same time the simulators use.
 */
#include "services/ServiceDriverCommands.h"

#include "engine/driver/Driver.h"
#include "services/ServiceControls.h"
#include "services/StandInFixture.h"

namespace {

using services::AdFailure;
using services::AdFormat;

class ServiceDriverTest : public StandInTest {
  protected:
    void SetUp() override {
        StandInTest::SetUp();
        Start();
        engine::Driver::Hooks hooks;
        hooks.advance = [](double s) { StepSeconds(s); };
        hooks.frame = [] { Step(); };
        driver = std::make_unique<engine::Driver>(hooks);
        services::RegisterServiceDriverCommands(*driver);
    }
    // Returns a reference to the simulator's own settings, so each call after a command sees what
    // that command changed. Interstitial, rewarded and banner ads are checked here, collapsible
    // and native ones through Network.
    services::AdFormatSettings& Mediation(AdFormat f) {
        return services::ServiceStandIns::Get().MediationSim().Settings(f);
    }
    services::AdFormatSettings& Network(AdFormat f) {
        return services::ServiceStandIns::Get().NetworkAdsSim().FormatSettings(f);
    }
    std::unique_ptr<engine::Driver> driver;
};

// The lines share one driver and their effects add up, so their order matters: the closing "set
// ads ok" is only worth checking because earlier lines broke something.
TEST_F(ServiceDriverTest, SetAdsChangesTheSimulators) {
    EXPECT_EQ(driver->Execute("set ads interstitial nofill"), "");
    EXPECT_FALSE(Mediation(AdFormat::Interstitial).fill);
    EXPECT_EQ(driver->Execute("set ads rewarded fail-display"), "");
    EXPECT_EQ(Mediation(AdFormat::Rewarded).failure, AdFailure::Display);
    EXPECT_EQ(driver->Execute("set ads collapsible fail-load"), "");
    EXPECT_EQ(Network(AdFormat::CollapsibleBanner).failure, AdFailure::Load);
    // No format is named, so the latency goes to both simulators. One format from each is checked.
    EXPECT_EQ(driver->Execute("set ads latency 2"), "");
    EXPECT_EQ(Mediation(AdFormat::Banner).latency, 2);
    EXPECT_EQ(Network(AdFormat::Native).latency, 2);
    EXPECT_EQ(driver->Execute("set ads rewarded skipped"), "");
    EXPECT_FALSE(Mediation(AdFormat::Rewarded).watched);
    EXPECT_EQ(driver->Execute("set ads interstitial duration 7.5"), "");
    EXPECT_EQ(Mediation(AdFormat::Interstitial).showSeconds, 7.5);
    // Undoes the nofill and fail-display set above, returning fill to true and the failure to
    // None.
    EXPECT_EQ(driver->Execute("set ads ok"), "");
    EXPECT_TRUE(Mediation(AdFormat::Interstitial).fill);
    EXPECT_EQ(Mediation(AdFormat::Rewarded).failure, AdFailure::None);
    // For this line and the next, only the acceptance of the command is checked, not its effect.
    EXPECT_EQ(driver->Execute("set services dependencies missing"), "");
    EXPECT_EQ(driver->Execute("set remote delay_show_initi_ads 12.5"), "");
    // No ad was shown, so expecting none succeeds. The table below has the opposite case, where
    // expecting an ad fails and the message says what was found.
    EXPECT_EQ(driver->Execute("expect ad none"), "");
    EXPECT_EQ(driver->Execute("expect banner none"), "");
}

// Each row needs only a fragment of the message, so the rest of the wording is free to change. A
// negative latency is refused with the same message as a word, and a setting that exists can still
// be refused for the wrong format, as with "watched" on a banner.
TEST_F(ServiceDriverTest, MistakesAreNamed) {
    struct {
        const char* line;
        const char* mentions;
    } rows[] = {
        {"set ads", "usage"},
        {"set ads interstitial sometimes", "unknown setting \"sometimes\""},
        {"set ads latency soon", "expected a number of seconds"},
        {"set ads latency -1", "expected a number of seconds"},
        {"set ads banner watched", "rewarded videos only"},
        {"set remote only_key", "usage: set remote KEY VALUE"},
        {"set services dependencies maybe", "unknown status"},
        {"set services social perhaps", "expected ok or fail"},
        {"expect ad interstitial", "expected \"interstitial\", found \"none\""},
        {"expect banner adaptive", "found \"none\""},
    };
    for (auto& r : rows) {
        std::string result = driver->Execute(r.line);
        EXPECT_NE(result.find(r.mentions), std::string::npos) << r.line << " -> " << result;
    }
}

}  // namespace
