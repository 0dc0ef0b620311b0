#pragma once
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/DateTime.h"
#include "game/content/ContentTypes.h"

namespace engine {
class Clock;
}

namespace tessaline {

class AudioVolumeHook;
class HapticsHook;

// The player profile: switches, tutorial flags, the new-user flag, the consent answer and ad
// counters, read from and written to the preference store on every access (nothing cached).
// The app root owns one; the switch setters reach the audio manager and haptics through hooks.
class UseProfile {
  public:
    // store: the store to use; nullptr means the game's store (engine::Prefs()) at each access.
    // clock: the clock for date-time defaults; nullptr means the device clock.
    explicit UseProfile(engine::PreferenceStore* store = nullptr, const engine::Clock* clock = nullptr);

    void SetAudioHook(AudioVolumeHook* hook) { audioHook_ = hook; }
    void SetHapticsHook(HapticsHook* hook) { hapticsHook_ = hook; }

    static constexpr float kMusicVolumeOn = 0.7f;

    bool OnSound() const;
    void SetOnSound(bool value);  // flushed; effect volume 1 or 0
    bool OnMusic() const;
    void SetOnMusic(bool value);  // flushed; music volume 0.7 or 0
    bool OnVibration() const;
    void SetOnVibration(bool value);  // flushed; haptics on or off

    bool GetTutorial(Tutorial tutorial) const;
    void SetTutorial(Tutorial tutorial, bool value);

    // Stored inverted: 0 (or nothing) = new user, 1 = not new.
    bool NewUser() const;
    void SetNewUser(bool value);

    bool IsTrackedPremission() const;
    void SetIsTrackedPremission(bool value);  // flushed
    int NumberOfAdsInDay() const;
    void SetNumberOfAdsInDay(int value);  // flushed
    int CurrentLevel() const;
    void SetCurrentLevel(int value);
    int CurrentLevelPlay() const;
    void SetCurrentLevelPlay(int value);  // flushed
    int RetentionD() const;
    void SetRetentionD(int value);
    int DaysPlayed() const;
    void SetDaysPlayed(int value);
    bool CanShowRate() const;
    void SetCanShowRate(bool value);  // flushed
    bool IsFirstTimeInstall() const;
    void SetIsFirstTimeInstall(bool value);

    // The first read of a fresh profile stores (flushed) and returns now minus one day.
    engine::DateTime LastTimeOnline();
    void SetLastTimeOnline(engine::DateTime value);  // flushed

    engine::PreferenceStore& Store() const;
    const engine::Clock& Clock() const;

  private:
    int ReadInt(const char* key, int defaultValue) const;
    bool ReadBool(const char* key, bool defaultValue) const;
    void WriteBool(const char* key, bool value, bool flush);
    void WriteInt(const char* key, int value, bool flush);

    engine::PreferenceStore* store_;
    const engine::Clock* clock_;
    AudioVolumeHook* audioHook_ = nullptr;
    HapticsHook* hapticsHook_ = nullptr;
};

}  // namespace tessaline
