#pragma once
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "game/app/AudioVolumeHook.h"
#include "game/app/UseProfile.h"

namespace engine {
class AudioChannel;
}

namespace tessaline {

// The game's audio manager on the app root: three channels (music, effects, interface), the
// game's clips by name, and the play operations every screen uses, under the profile's sound
// and music switches. It is also the profile's audio hook, so a switch changes a channel's
// volume at once.
class MusicManager : public engine::Behaviour, public AudioVolumeHook {
  public:
    enum class SourceAudio { Music = 0, Effect = 1, UI = 2 };

    const char* TypeName() const override { return "MusicManager"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void Awake() override;

    engine::AudioChannel* musicSource = nullptr;
    engine::AudioChannel* effectSource = nullptr;
    engine::AudioChannel* soundUISource = nullptr;  // its volume is never changed by code
    std::string _currentMusic;
    float delayTime = 0.5f;

    // Clip names (content/audio/<name>.wav), set on the root's template.
    std::string winMusic = "winMusic";
    std::string BGMusic = "BGMusic";
    std::string duelMusic = "duel_music";
    std::string soundButton = "soundButton";
    std::string soundSpendCoins = "soundSpendCoins";
    std::string soundCompleteColor = "soundCompleteColor";
    std::string progressComplete = "progressComplete";
    std::string soundBuyCoins = "soundBuyCoins";
    std::string soundLose = "soundLose";
    std::string soundCat = "soundCat";
    std::string soundSelectType = "soundSelectType";
    std::string soundSelectItem = "soundSelectItem";
    std::string soundCaculatorPoint = "soundCaculatorPoint";
    std::string soundStar = "soundStar";
    std::string soundPaperFlip = "soundPaperFlip";
    std::string soundPopupShow = "soundPopupShow";
    std::string soundUnlockDecoreItem = "soundUnlockDecoreItem";
    std::string soundReward = "soundReward";
    std::string loseMusic = "loseMusic";
    std::string soundRandom = "soundRandom";
    std::string soundEndRandom = "soundEndRandom";

    // The profile whose switches decide; the root's, or one over the game's store.
    void SetProfile(UseProfile* profile) { profile_ = profile; }
    UseProfile& Profile() { return profile_ ? *profile_ : ownProfile_; }

    // 1 when the switch is on, else 0: the on/off tests of the play operations.
    float MusicVolume();
    float SoundVolume();

    void Init();
    void PlaySingle(const std::string& clip, SourceAudio source = SourceAudio::Effect);
    void PlayLoopSound(const std::string& clip, SourceAudio source = SourceAudio::Effect);
    void StopEffectClip(const std::string& clip, SourceAudio source = SourceAudio::Effect);
    void PlayOneShot(const std::string& clip, SourceAudio source = SourceAudio::Effect);
    void PlayOneShot(const std::string& clip, engine::AudioChannel& channel, float volume);
    void PlayMusic(const std::string& clip);
    void PlayBGMusic();
    void PlayBGGamePlayMusic();
    void PauseMusic();
    void PlayBtnClick();
    void PlayClickSound();

    void SetEffectVolume(float volume) override;
    void SetMusicVolume(float volume) override;

  private:
    engine::AudioChannel& Source(SourceAudio source);
    void CancelDelayedMusic();
    engine::Routine StartMusicLater(float seconds);

    UseProfile* profile_ = nullptr;
    UseProfile ownProfile_;
    engine::RoutineHandle delayedMusic_;
    // The template's channel settings, applied when the manager wakes.
    float musicStartVolume_ = 1, effectStartVolume_ = 1, uiStartVolume_ = 1;
    bool musicLoop_ = true;
};

}  // namespace tessaline
