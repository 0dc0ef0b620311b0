/*
 * Checks how the profile maps its settings to keys of a preference store and passes switch changes
 * on to hooks. Tests write through the profile and read the raw key, or plant a raw value and read
 * it through the profile, which pins key names, defaults and encodings. The fixture supplies the
 * store and a simulated clock, on which the last time online depends. Recording hooks keep their
 * calls in order for comparison with an expected list.
 */
#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "game/app/AudioVolumeHook.h"
#include "game/app/HapticsHook.h"
#include "game/app/UseProfile.h"

namespace tessaline {
namespace {

struct RecordingAudio : AudioVolumeHook {
    std::vector<std::pair<char, float>> calls;  // 'e'ffect or 'm'usic
    void SetEffectVolume(float v) override { calls.emplace_back('e', v); }
    void SetMusicVolume(float v) override { calls.emplace_back('m', v); }
};

struct RecordingHaptics : HapticsHook {
    std::vector<bool> calls;
    void SetHapticsEnabled(bool on) override { calls.push_back(on); }
};

class UseProfileTest : public testing::GameStoreTest {
  protected:
    UseProfile profile;
};

// Nothing is written first, so these are the values of absent keys. Levels and days played start
// at 1, the ads count and retention at 0.
TEST_F(UseProfileTest, AFreshProfile) {
    EXPECT_TRUE(profile.OnSound());
    EXPECT_TRUE(profile.OnMusic());
    EXPECT_TRUE(profile.OnVibration());
    for (const auto& [tutorial, name] : EnumInfo<Tutorial>::entries)
        EXPECT_FALSE(profile.GetTutorial(tutorial)) << name;
    EXPECT_TRUE(profile.NewUser());
    EXPECT_FALSE(profile.IsTrackedPremission());
    EXPECT_EQ(profile.NumberOfAdsInDay(), 0);
    EXPECT_EQ(profile.CurrentLevel(), 1);
    EXPECT_EQ(profile.CurrentLevelPlay(), 1);
    EXPECT_EQ(profile.RetentionD(), 0);
    EXPECT_EQ(profile.DaysPlayed(), 1);
    EXPECT_TRUE(profile.CanShowRate());
    EXPECT_TRUE(profile.IsFirstTimeInstall());
}

TEST_F(UseProfileTest, NewUserIsStoredInverted) {
    struct Case {
        std::optional<int> stored;
        bool newUser;
    };
    // Absent and 0 both mean a new user, while 1 and 2 both mean not new. Tutorial flags differ:
    // there a stored 2 does not count as true.
    for (const Case& c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}, Case{2, false}}) {
        // Each round starts without the key, so the nullopt case tests real absence and not what
        // the round before stored.
        Store().DeleteKey("new_user");
        if (c.stored) Store().SetInt("new_user", *c.stored);
        EXPECT_EQ(profile.NewUser(), c.newUser) << (c.stored ? std::to_string(*c.stored) : "absent");
    }
    profile.SetNewUser(false);
    EXPECT_EQ(Store().GetInt("new_user"), 1);
    profile.SetNewUser(true);
    EXPECT_EQ(Store().GetInt("new_user"), 0);
}

TEST_F(UseProfileTest, KeysOfTheProfile) {
    struct Case {
        std::function<void()> write;
        std::string key;
        int value;
    };
    // The keys are written out as literals, so a renamed key, which would lose touch with values
    // already stored, fails here. Tutorial flags use the enum name as their key.
    const Case cases[] = {
        {[&] { profile.SetOnSound(false); }, "ONOFF_SOUND", 0},
        {[&] { profile.SetOnMusic(false); }, "ONOFF_MUSIC", 0},
        {[&] { profile.SetOnVibration(false); }, "ONOFF_VIBRATION", 0},
        {[&] { profile.SetTutorial(Tutorial::TutDesTopic, true); }, "TutDesTopic", 1},
        {[&] { profile.SetTutorial(Tutorial::TutUseWear, true); }, "TutUseWear", 1},
        {[&] { profile.SetIsTrackedPremission(true); }, "is_tracked_premission", 1},
        {[&] { profile.SetNumberOfAdsInDay(12); }, "NUMBER_OF_ADS_IN_DAY", 12},
        {[&] { profile.SetCurrentLevel(3); }, "CURRENT_LEVEL", 3},
        {[&] { profile.SetCurrentLevelPlay(3); }, "CURRENT_LEVEL_PLAY", 3},
        {[&] { profile.SetRetentionD(2); }, "retent_type", 2},
        {[&] { profile.SetDaysPlayed(4); }, "days_played", 4},
        {[&] { profile.SetCanShowRate(false); }, "CAN_SHOW_RATE", 0},
        {[&] { profile.SetIsFirstTimeInstall(false); }, "FIRST_TIME_INSTALL", 0},
    };
    for (const Case& c : cases) {
        c.write();
        // The fallback -99 is none of the expected values, so a key that was not written cannot
        // pass for a stored 0.
        EXPECT_EQ(Store().GetInt(c.key, -99), c.value) << c.key;
    }
    EXPECT_TRUE(profile.GetTutorial(Tutorial::TutDesTopic));
    Store().SetInt("TutPlay", 2);  // only 1 is true
    EXPECT_FALSE(profile.GetTutorial(Tutorial::TutPlay));
}

TEST_F(UseProfileTest, SwitchesReachTheAudioAndHapticsHooks) {
    RecordingAudio audio;
    RecordingHaptics haptics;
    profile.SetAudioHook(&audio);
    profile.SetHapticsHook(&haptics);
    profile.SetOnMusic(false);
    profile.SetOnMusic(true);  // back on is 0.7, not the start-up level
    profile.SetOnSound(false);
    profile.SetOnSound(true);
    profile.SetOnVibration(false);
    // The comparison is exact and in order: one switch makes one call, and sound and music leave
    // each other's volume alone. Sound comes back at the full 1.0.
    const std::vector<std::pair<char, float>> expected = {{'m', 0.0f}, {'m', 0.7f}, {'e', 0.0f}, {'e', 1.0f}};
    EXPECT_EQ(audio.calls, expected);
    // Vibration has no level, so its hook receives the flag itself.
    EXPECT_EQ(haptics.calls, std::vector<bool>({false}));
    EXPECT_TRUE(profile.OnMusic());
    EXPECT_FALSE(profile.OnVibration());
}

TEST_F(UseProfileTest, LastTimeOnlineIsCreatedAsYesterdayOnFirstRead) {
    const engine::DateTime yesterday = Now().AddSeconds(-86400);
    EXPECT_EQ(profile.LastTimeOnline(), yesterday);
    EXPECT_TRUE(Store().HasKey("LAST_TIME_ONLINE"));
    // After an hour, a value worked out afresh would be 3600 seconds later than the first one.
    clock->Advance(3600);
    EXPECT_EQ(profile.LastTimeOnline(), yesterday);  // stored, not recomputed
}

TEST_F(UseProfileTest, AnUnreadableLastTimeOnlineIsCreatedAgain) {
    Store().SetString("LAST_TIME_ONLINE", "not a date");
    // The planted text cannot be read as a date, so the getter falls back to the same value as on
    // a first read and logs a line that names the key.
    EXPECT_EQ(profile.LastTimeOnline(), Now().AddSeconds(-86400));
    EXPECT_TRUE(Logged("LAST_TIME_ONLINE"));
}

TEST_F(UseProfileTest, WorksOverAStoreOfItsOwn) {
    // Declared before the profile that receives its raw pointer, so it is destroyed after that
    // profile.
    auto own = engine::PreferenceStore::Open(":memory:");
    UseProfile separate(own.get(), clock.get());
    separate.SetOnSound(false);
    EXPECT_FALSE(separate.OnSound());
    EXPECT_TRUE(profile.OnSound());  // the game's store is untouched
}

}  // namespace
}  // namespace tessaline
