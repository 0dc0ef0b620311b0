/*
 * Maps the player's saved settings and counters to keys in a preference store. Getters supply a
 * default when nothing is stored, and setters either flush at once or leave that to a later flush.
 * The sound, music and vibration setters save first and then pass the new state to a hook, if one
 * is set. Reading the last-online time can also write, because a missing value is seeded with
 * yesterday.
 */
#include "game/app/UseProfile.h"

#include <string>

#include "engine/time/Clock.h"
#include "game/app/AudioVolumeHook.h"
#include "game/app/HapticsHook.h"
#include "game/progress/StoredValues.h"

namespace tessaline {

namespace {
// These strings are the keys of existing saves, so changing one makes the old value unreachable
// and its getter falls back to the default.
constexpr const char* kSound = "ONOFF_SOUND";
constexpr const char* kMusic = "ONOFF_MUSIC";
constexpr const char* kVibration = "ONOFF_VIBRATION";
constexpr const char* kNewUser = "new_user";
constexpr const char* kTracked = "is_tracked_premission";
constexpr const char* kAdsInDay = "NUMBER_OF_ADS_IN_DAY";
constexpr const char* kCurrentLevel = "CURRENT_LEVEL";
constexpr const char* kCurrentLevelPlay = "CURRENT_LEVEL_PLAY";
constexpr const char* kRetention = "retent_type";
constexpr const char* kDaysPlayed = "days_played";
constexpr const char* kCanShowRate = "CAN_SHOW_RATE";
constexpr const char* kFirstInstall = "FIRST_TIME_INSTALL";
constexpr const char* kLastTimeOnline = "LAST_TIME_ONLINE";
}  // namespace

UseProfile::UseProfile(engine::PreferenceStore* store, const engine::Clock* clock)
    : store_(store), clock_(clock) {}

engine::PreferenceStore& UseProfile::Store() const {
    // Looked up on each call rather than in the constructor, so a profile can be built before the
    // game's store is needed.
    return store_ ? *store_ : engine::Prefs();
}
const engine::Clock& UseProfile::Clock() const {
    return clock_ ? *clock_ : engine::DeviceClock();
}

int UseProfile::ReadInt(const char* key, int defaultValue) const {
    return StoredValues::ReadInt(Store(), key, defaultValue);
}

bool UseProfile::ReadBool(const char* key, bool defaultValue) const {
    return StoredValues::ReadBool(Store(), key, defaultValue);
}

void UseProfile::WriteInt(const char* key, int value, bool flush) {
    Store().SetInt(key, value);
    // Without this the value is set in the store, but its flush is left to a later caller.
    if (flush) Store().Flush();
}

void UseProfile::WriteBool(const char* key, bool value, bool flush) {
    // Booleans share the integer format, as 1 or 0.
    WriteInt(key, value ? 1 : 0, flush);
}

bool UseProfile::OnSound() const {
    return ReadBool(kSound, true);
}
void UseProfile::SetOnSound(bool value) {
    WriteBool(kSound, value, true);
    // The hook is optional; without one the switch is only stored and no volume changes here.
    if (audioHook_) audioHook_->SetEffectVolume(value ? 1.0f : 0.0f);
}

bool UseProfile::OnMusic() const {
    return ReadBool(kMusic, true);
}
void UseProfile::SetOnMusic(bool value) {
    WriteBool(kMusic, value, true);
    if (audioHook_) audioHook_->SetMusicVolume(value ? kMusicVolumeOn : 0.0f);
}

bool UseProfile::OnVibration() const {
    return ReadBool(kVibration, true);
}
void UseProfile::SetOnVibration(bool value) {
    WriteBool(kVibration, value, true);
    if (hapticsHook_) hapticsHook_->SetHapticsEnabled(value);
}

bool UseProfile::GetTutorial(Tutorial tutorial) const {
    // The enum's text is the key, so changing that text loses the saved flag. The std::string
    // temporary supplies terminated text and lives until the call ends.
    return ReadBool(std::string(ToString(tutorial)).c_str(), false);
}
void UseProfile::SetTutorial(Tutorial tutorial, bool value) {
    WriteBool(std::string(ToString(tutorial)).c_str(), value, false);
}

bool UseProfile::NewUser() const {
    return ReadInt(kNewUser, 0) == 0;
}
void UseProfile::SetNewUser(bool value) {
    WriteInt(kNewUser, value ? 0 : 1, false);
}

bool UseProfile::IsTrackedPremission() const {
    return ReadBool(kTracked, false);
}
void UseProfile::SetIsTrackedPremission(bool value) {
    WriteBool(kTracked, value, true);
}
int UseProfile::NumberOfAdsInDay() const {
    return ReadInt(kAdsInDay, 0);
}
void UseProfile::SetNumberOfAdsInDay(int value) {
    WriteInt(kAdsInDay, value, true);
}
int UseProfile::CurrentLevel() const {
    return ReadInt(kCurrentLevel, 1);
}
void UseProfile::SetCurrentLevel(int value) {
    WriteInt(kCurrentLevel, value, false);
}
int UseProfile::CurrentLevelPlay() const {
    return ReadInt(kCurrentLevelPlay, 1);
}
void UseProfile::SetCurrentLevelPlay(int value) {
    WriteInt(kCurrentLevelPlay, value, true);
}
int UseProfile::RetentionD() const {
    return ReadInt(kRetention, 0);
}
void UseProfile::SetRetentionD(int value) {
    WriteInt(kRetention, value, false);
}
int UseProfile::DaysPlayed() const {
    return ReadInt(kDaysPlayed, 1);
}
void UseProfile::SetDaysPlayed(int value) {
    WriteInt(kDaysPlayed, value, false);
}
bool UseProfile::CanShowRate() const {
    return ReadBool(kCanShowRate, true);
}
void UseProfile::SetCanShowRate(bool value) {
    WriteBool(kCanShowRate, value, true);
}
bool UseProfile::IsFirstTimeInstall() const {
    return ReadBool(kFirstInstall, true);
}
void UseProfile::SetIsFirstTimeInstall(bool value) {
    WriteBool(kFirstInstall, value, false);
}

engine::DateTime UseProfile::LastTimeOnline() {
    // Unreadable text counts as absent, so a damaged value heals on the next read.
    if (auto stored = StoredValues::ReadDateTime(Store(), kLastTimeOnline, Clock())) return *stored;
    // Going back a day makes TimeManager::CheckNewDay report a new day on a fresh profile: the two
    // midnights are 86400 seconds apart, above its limit of 86399.
    engine::DateTime yesterday = Clock().Now().AddSeconds(-86400.0);
    // Stored before returning, so repeated reads give the same moment instead of one that moves
    // with the clock.
    SetLastTimeOnline(yesterday);
    return yesterday;
}

void UseProfile::SetLastTimeOnline(engine::DateTime value) {
    StoredValues::WriteDateTime(Store(), kLastTimeOnline, value, Clock());
    Store().Flush();
}

}  // namespace tessaline
