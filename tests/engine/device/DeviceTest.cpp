/*
 * Exercises the shared Device object: locale names turned into languages, screen and safe area,
 * tablet detection, address opening, pause listeners and Reset. Device::Get() hands out one
 * instance for the whole process, so the fixture resets it around each test and collects log lines
 * in a vector that the tests count. The two language tests call static functions and need no
 * fixture, but the one that edits the environment has to put it back. The windowed tests change
 * PATH, because that is how the device finds its address handler, and restore it before checking
 * anything.
 */
#include "engine/device/Device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Device;
using engine::NetworkReachability;
using engine::Rect;

// Each test starts from the start-up state and captures log lines.
class DeviceTest : public ::testing::Test {
  protected:
    // The reset comes before the sink is installed, so whatever it might log stays out of the
    // vector and a test can count lines from zero.
    void SetUp() override {
        Device::Get().Reset();
        engine::SetLogSink([this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
    }
    // The sink holds this fixture's address and must go before the fixture is destroyed. The reset
    // then drops pause listeners, which capture local variables of the test that has just ended.
    void TearDown() override {
        engine::SetLogSink(nullptr);
        Device::Get().Reset();
    }
    Device& device = Device::Get();
    std::vector<std::string> log;
};

TEST(DeviceLanguageTest, LocalesMapToLanguageNames) {
    // Letter case is ignored ("ID_id") and the region matters only for Chinese: "zh" alone,
    // "zh_CN" and "zh_TW" give three different names. "in" is the older code for Indonesian.
    // "esperanto" must not match on its first two letters, or it would come out as Spanish; like
    // other unknown names it falls back to English.
    const std::pair<const char*, const char*> cases[] = {
        {"es_ES.UTF-8", "Spanish"},
        {"ja_JP.UTF-8", "Japanese"},
        {"en_US.UTF-8", "English"},
        {"fr", "French"},
        {"pt_BR", "Portuguese"},
        {"ar_EG.UTF-8", "Arabic"},
        {"th_TH", "Thai"},
        {"vi_VN", "Vietnamese"},
        {"ID_id", "Indonesian"},
        {"in_ID", "Indonesian"},
        {"tr_TR.ISO-8859-9", "Turkish"},
        {"de_DE@euro", "German"},
        {"ko-KR", "Korean"},
        {"zh", "Chinese"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"nb_NO", "Norwegian"},
        {"C", "English"},
        {"POSIX", "English"},
        {"C.UTF-8", "English"},
        {"", "English"},
        {"xx_YY", "English"},
        {"esperanto", "English"},
    };
    for (auto [locale, name] : cases) EXPECT_EQ(Device::LanguageFromLocale(locale), name) << locale;
}

TEST(DeviceLanguageTest, EnvironmentFollowsTheCLibraryPrecedence) {
    // Strongest variable first. The values array in the loop below uses the same order, so index i
    // pairs a name with its value.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // An empty optional means the variable was unset, which differs from being set to an empty
    // string. The value is copied because a later setenv may invalidate the pointer that getenv
    // returned.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i) {
        if (const char* v = std::getenv(names[i])) saved[i] = v;
    }
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    // A null entry unsets the variable. An LC_ALL that is set but empty does not count, so the
    // second row falls through to LC_MESSAGES and gives French rather than the English default.
    const Case cases[] = {
        {"ja_JP.UTF-8", "fr_FR", "es_ES", "Japanese"},
        {"", "fr_FR", "es_ES", "French"},
        {nullptr, nullptr, "es_ES.UTF-8", "Spanish"},
        {nullptr, nullptr, nullptr, "English"},
    };
    for (const auto& c : cases) {
        const char* values[] = {c.all, c.messages, c.lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i]) {
                setenv(names[i], values[i], 1);
            } else {
                unsetenv(names[i]);
            }
        }
        EXPECT_EQ(Device::LanguageFromEnvironment(), c.expected);
    }
    // The checks above are EXPECT, not ASSERT, so control reaches this restore even after a
    // mismatch and later tests see the original environment.
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) {
            setenv(names[i], saved[i]->c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }
}

TEST_F(DeviceTest, StartUpDefaultsAndSetters) {
    // The start-up language depends on the machine running the test, so it is compared with the
    // same lookup and not with a fixed name.
    EXPECT_EQ(device.SystemLanguage(), Device::LanguageFromEnvironment());
    device.SetSystemLanguage("Spanish");
    EXPECT_EQ(device.SystemLanguage(), "Spanish");

    EXPECT_EQ(device.InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    device.SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(device.InternetReachability(), NetworkReachability::NotReachable);

    EXPECT_EQ(device.ScreenWidth(), 1080);
    EXPECT_EQ(device.ScreenHeight(), 1920);
    EXPECT_TRUE(device.IsHeadless());
    EXPECT_FALSE(device.IsPaused());
}

TEST_F(DeviceTest, SafeAreaIsTheWholeScreenUntilSet) {
    EXPECT_EQ(device.SafeArea(), (Rect{0, 0, 1080, 1920}));
    device.SetScreen(1170, 2532);
    EXPECT_EQ(device.SafeArea(), (Rect{0, 0, 1170, 2532}));
    const Rect notch{0, 102, 1170, 2298};
    // An explicit area is kept exactly as given when the screen changes: it stays 1170 wide on the
    // 1179 wide screen. Only ResetSafeArea makes it follow the screen again.
    device.SetSafeArea(notch);
    device.SetScreen(1179, 2556);
    EXPECT_EQ(device.SafeArea(), notch);
    device.ResetSafeArea();
    EXPECT_EQ(device.SafeArea(), (Rect{0, 0, 1179, 2556}));

    // A size with a zero or negative side is refused as a whole and logs one line. The width
    // therefore stays 1179 and does not become 100, and the two calls leave two lines.
    device.SetScreen(0, 100);
    device.SetScreen(100, -1);
    EXPECT_EQ(device.ScreenWidth(), 1179);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(DeviceTest, TabletClassFromAspectRatioUnlessOverridden) {
    struct Case {
        int w, h;
        bool tablet;
    };
    // The longer side divided by the shorter must be strictly below 1.6 for a tablet. 2560 / 1600
    // is exactly 1.6 and is a phone, while 2560 / 1601 is about 1.599 and is a tablet. Orientation
    // makes no difference: 1536 x 2048 and 2048 x 1536 both give 1.33.
    const Case cases[] = {
        {1080, 1920, false},  // 16:9 phone
        {1170, 2532, false},  // tall phone
        {1536, 2048, true},   // 4:3
        {2048, 1536, true},   // landscape 4:3
        {1668, 2388, true},   // 1.43
        {1600, 2560, false},  // exactly 1.6
        {1599, 2560, false},  // just above 1.6
        {1601, 2560, true},   // just below 1.6
        {1000, 1000, true},
    };
    for (auto c : cases) {
        device.SetScreen(c.w, c.h);
        EXPECT_EQ(device.IsTablet(), c.tablet) << c.w << " x " << c.h;
    }
    device.SetScreen(1080, 1920);
    device.SetTabletOverride(true);
    EXPECT_TRUE(device.IsTablet());
    // This size is a tablet by its ratio, so a false answer can only come from the override.
    // Clearing the override with nullopt brings the ratio back into use.
    device.SetScreen(1536, 2048);
    device.SetTabletOverride(false);
    EXPECT_FALSE(device.IsTablet());
    device.SetTabletOverride(std::nullopt);
    EXPECT_TRUE(device.IsTablet());
}

TEST_F(DeviceTest, OnlyWebAndMailAddressesAreOpened) {
    // The scheme is matched without regard to case and something must follow it. Spaces, tabs and
    // newlines refuse the whole address, even when its start is acceptable.
    const std::pair<const char*, bool> cases[] = {
        {"https://play.example.com/store/apps/details?id=tessaline", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/Privacy", true},
        {"mailto:support@example.com?subject=Tessaline", true},
        {"https://", false},
        {"mailto:", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"market://details?id=x", false},
        {"httpx://example.com", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--option", false},
        {"https://example.com/\t", false},
    };
    for (auto [url, openable] : cases) {
        log.clear();
        // Opening a known address first gives LastOpenedURL a value that a refused address must
        // leave alone. A refusal adds one log line, a success none.
        device.OpenURL("https://previous.example.com");
        EXPECT_EQ(device.OpenURL(url), openable) << url;
        EXPECT_EQ(device.LastOpenedURL(), openable ? url : "https://previous.example.com") << url;
        EXPECT_EQ(log.size(), openable ? 0u : 1u) << url;
    }
}

TEST_F(DeviceTest, WindowedOpenHandsTheAddressToXdgOpenAsOneArgument) {
    // A stand-in xdg-open first on PATH writes its arguments, one per line, to a file.
    char pattern[] = "/tmp/tessaline-device-XXXXXX";
    // mkdtemp replaces the X characters in place, which is why the pattern is a writable array;
    // afterwards it holds the name of the new directory.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const fs::path out = dir / "args.txt";
    {
        std::ofstream script(dir / "xdg-open");
        // The script writes to a .tmp name and renames it when done, so the output file appears
        // only once it is complete. The wait loop below tests for existence alone and could
        // otherwise read half a file.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << out.string()
               << ".tmp\nmv " << out.string() << ".tmp " << out.string() << "\n";
    }
    chmod((dir / "xdg-open").c_str(), 0755);
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The old PATH is kept behind the new directory because the script itself still has to find
    // mv.
    setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);

    // Shell syntax in the address must reach the handler untouched and run nothing.
    const std::string url =
        "https://example.com/?q=$(touch%20" + (dir / "pwned").string() + ")&a=1;b='2'|`id`";
    device.SetHeadless(false);
    const bool opened = device.OpenURL(url);
    // This must come before the ASSERT, which leaves the test on failure and would hand the
    // changed PATH to later tests.
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(opened);

    // The handler may still be running when OpenURL returns, so poll for its output for up to 500
    // x 10 ms, or 5 seconds.
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string first, second;
    ASSERT_TRUE(std::getline(in, first)) << "the handler never ran";
    EXPECT_EQ(first, url);
    // The script prints one argument per line, so a second line would mean that the address had
    // been split.
    EXPECT_FALSE(std::getline(in, second));
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    fs::remove_all(dir);
}

TEST_F(DeviceTest, WindowedOpenReportsAMissingHandler) {
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // No handler can be found in a directory that does not exist, so OpenURL itself must return
    // false and log one line that names the program.
    setenv("PATH", "/nonexistent-tessaline-dir", 1);
    device.SetHeadless(false);
    const bool opened = device.OpenURL("https://example.com");
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_FALSE(opened);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("xdg-open"), std::string::npos) << log[0];
}

TEST_F(DeviceTest, PauseListenersRunInOrderOnEachChange) {
    std::vector<std::string> calls;
    const int a =
        device.AddPauseListener([&](bool p) { calls.push_back(std::string("a") + (p ? "+" : "-")); });
    const int b =
        device.AddPauseListener([&](bool p) { calls.push_back(std::string("b") + (p ? "+" : "-")); });
    EXPECT_NE(a, b);
    device.NotifyPause(true);
    EXPECT_TRUE(device.IsPaused());
    device.NotifyPause(true);  // no change, no calls
    device.NotifyPause(false);
    EXPECT_FALSE(device.IsPaused());
    device.RemovePauseListener(a);
    device.RemovePauseListener(12345);
    device.NotifyPause(true);
    // The first true gives a+ b+, the repeated true nothing, false gives a- b-, and the last true
    // only b+ because a was removed. Removing the unknown id 12345 has no effect.
    EXPECT_EQ(calls, (std::vector<std::string>{"a+", "b+", "a-", "b-", "b+"}));
}

TEST_F(DeviceTest, ListenersMayChangeTheListWhileBeingCalled) {
    std::vector<int> calls;
    // The first listener captures these by reference, because the id of the second one is not
    // known until after the first is registered.
    int second = 0, added = 0;
    device.AddPauseListener([&](bool) {
        calls.push_back(1);
        device.RemovePauseListener(second);
        // Without this guard each pause change would add one more listener.
        if (!added) added = device.AddPauseListener([&](bool) { calls.push_back(3); });
    });
    second = device.AddPauseListener([&](bool) { calls.push_back(2); });
    device.NotifyPause(true);
    EXPECT_EQ(calls, (std::vector<int>{1}));  // 2 removed before its turn, 3 added for later
    device.NotifyPause(false);
    // On the second change listener 1 removes an id that is already gone, which must be harmless,
    // and listener 3 gets its first turn.
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
}

TEST_F(DeviceTest, ResetRestoresTheStartUpState) {
    device.SetSystemLanguage("Thai");
    device.SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    device.SetScreen(100, 100);
    device.SetSafeArea({1, 2, 3, 4});
    device.SetTabletOverride(false);
    device.OpenURL("mailto:a@b.c");
    device.SetHeadless(false);
    int calls = 0;
    device.AddPauseListener([&](bool) { ++calls; });
    device.NotifyPause(true);
    device.Reset();
    EXPECT_EQ(device.SystemLanguage(), Device::LanguageFromEnvironment());
    EXPECT_EQ(device.InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(device.SafeArea(), (Rect{0, 0, 1080, 1920}));
    EXPECT_FALSE(device.IsTablet());
    EXPECT_TRUE(device.IsHeadless());
    EXPECT_EQ(device.LastOpenedURL(), "");
    EXPECT_FALSE(device.IsPaused());
    // Reset also cleared the paused state, so this is a real change again. The count staying at 1,
    // from the call before the reset, shows that the listener was dropped.
    device.NotifyPause(true);
    EXPECT_EQ(calls, 1);
}

}  // namespace
