/*
 * Covers the text-command driver in layers: splitting a line into words, finding a scene object,
 * executing one command and running a whole script. The hooks passed to Driver replace the frame
 * loop with a counter, so waiting takes no real time and a test can check how many frames were
 * requested. Execute returns an empty string on success and a failure message otherwise; Run stops
 * at the first failure and reports it as a non-zero status.
 */
#include "engine/driver/Driver.h"

#include <sstream>

#include "../core/EngineFixture.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Clock.h"

using namespace engine;

namespace {
// The smallest component with inspectable text; "expect text" reads its value through InspectText.
struct Text : Behaviour {
    std::string text;
    std::optional<std::string> InspectText() const override { return text; }
};

struct DriverTest : EngineTest {
    int frames = 0;
    Driver driver{Driver::Hooks{
        [this](double s) { frames += static_cast<int>(s * 60 + 0.5); },
        [this] { ++frames; },
        nullptr,
        [](Node*) {
            return std::optional<Vec2>(Vec2{10, 20});
        },
        nullptr,
        nullptr,
        nullptr,
    }};
};
}  // namespace

TEST(DriverTokenize, QuotesEscapesAndComments) {
    std::string error;
    auto w = Driver::Tokenize(R"(expect text lbl "Hello \"you\"" # trailing)", &error);
    ASSERT_TRUE(w);
    EXPECT_EQ(*w, (std::vector<std::string>{"expect", "text", "lbl", "Hello \"you\""}));
    EXPECT_FALSE(Driver::Tokenize("tap \"open", &error));
    EXPECT_EQ(error, "unterminated quote");
    // A line holding only a comment gives an empty word list, which is a success; the unterminated
    // quote above gives no list at all.
    EXPECT_TRUE(Driver::Tokenize("   # only a comment", &error)->empty());
}

TEST_F(DriverTest, ResolvesPathsRootNamesAndUniqueNames) {
    Node* panel = Root()->CreateChild("mainPanel");
    Node* play = panel->CreateChild("btnPlay");
    panel->CreateChild("dup");
    // The name now occurs twice, but this node is also reachable as a path from the root, and that
    // is tried before a search by name.
    Root()->CreateChild("dup");
    std::string error;
    EXPECT_EQ(Driver::Resolve("mainPanel/btnPlay", &error), play);
    EXPECT_EQ(Driver::Resolve("Scene/mainPanel/btnPlay", &error), play);
    EXPECT_EQ(Driver::Resolve("btnPlay", &error), play);
    EXPECT_EQ(Driver::Resolve("dup", &error), Root()->Find("dup")) << "a path from the root wins";
    EXPECT_EQ(Driver::Resolve("nothing", &error), nullptr);
    EXPECT_EQ(error, "no object \"nothing\" in the scene");
}

TEST_F(DriverTest, FailuresNameLineObjectExpectedAndFound) {
    Node* lbl = Root()->CreateChild("panel")->CreateChild("lblCount");
    lbl->AddComponent<Text>()->text = "Taps: 1";
    // A failure reads file, line, command, expected and found, followed by the object's full path
    // when one was found.
    struct Case {
        const char* line;
        const char* failure;  // empty: passes
    } cases[] = {
        {"expect text lblCount \"Taps: 1\"", ""},
        {"expect text lblCount \"Taps: 2\"",
         "s.tss:7: expect text lblCount: expected \"Taps: 2\", found \"Taps: 1\" (Scene/panel/lblCount)"},
        {"expect visible panel/lblCount", ""},
        {"expect hidden lblCount",
         "s.tss:7: expect hidden lblCount: expected hidden, found visible (Scene/panel/lblCount)"},
        {"expect pref coins 100", "s.tss:7: expect pref coins: expected \"100\", found \"missing\""},
        {"wait soon", "s.tss:7: wait: expected seconds, found \"soon\""},
        {"jump", "s.tss:7: unknown command \"jump\" (see docs/driver.md)"},
        {"set ads nofill", "s.tss:7: set ads: not available yet"},
    };
    for (auto& c : cases) EXPECT_EQ(driver.Execute(c.line, "s.tss", 7), c.failure) << c.line;
}

TEST_F(DriverTest, WaitAdvancesFramesAndClockShiftsWithoutFrames) {
    auto clock = std::make_shared<SimulatedClock>(DateTime::FromCivil(2026, 12, 23, 10, 0, 0));
    SetDeviceClock(clock);
    EXPECT_EQ(driver.Execute("wait 2"), "");
    EXPECT_EQ(frames, 120);
    // A signed number shifts the clock by that many seconds, here from 10:00 to 11:00, while a
    // date and time sets it outright. Neither runs a frame, so the count stays at the 120 from
    // "wait 2".
    EXPECT_EQ(driver.Execute("set clock +3600"), "");
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(clock->Now(), DateTime::FromCivil(2026, 12, 23, 11, 0, 0));
    EXPECT_EQ(driver.Execute("set clock 2027-01-02 08:30:00"), "");
    EXPECT_EQ(clock->Now(), DateTime::FromCivil(2027, 1, 2, 8, 30, 0));
    SetDeviceClock(nullptr);
}

TEST_F(DriverTest, ScriptStopsAtFirstFailureWithNonZeroStatus) {
    // A new in-memory store keeps the script's preferences out of any file.
    SetPrefs(PreferenceStore::Open(":memory:"));
    std::istringstream script("set pref int coins 5\nexpect pref coins 5\nexpect pref coins 6\nwait 100\n");
    EXPECT_EQ(driver.Run(script, "x.tss"), 1);
    EXPECT_EQ(frames, 0) << "the line after the failure never ran";
}
