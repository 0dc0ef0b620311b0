/*
 * Plays music, effects and interface sounds on three channels of the audio system, picked by
 * Source. The profile's sound and music switches act in two ways: as channel volumes, and as a
 * gate that makes some play calls return early. Music can start late through a single pending
 * routine, so methods that replace or pause the track cancel it first. Clip names and starting
 * volumes are read in Deserialize, and Awake applies those volumes to the channels.
 */
#include "game/app/audio/MusicManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/layout/Layout.h"

namespace tessaline {

void MusicManager::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    struct Field {
        const char* key;
        std::string* value;
    };
    const Field clips[] = {
        {"winMusic", &winMusic},
        {"BGMusic", &BGMusic},
        {"duelMusic", &duelMusic},
        {"soundButton", &soundButton},
        {"soundSpendCoins", &soundSpendCoins},
        {"soundCompleteColor", &soundCompleteColor},
        {"progressComplete", &progressComplete},
        {"soundBuyCoins", &soundBuyCoins},
        {"soundLose", &soundLose},
        {"soundCat", &soundCat},
        {"soundSelectType", &soundSelectType},
        {"soundSelectItem", &soundSelectItem},
        {"soundCaculatorPoint", &soundCaculatorPoint},
        {"soundStar", &soundStar},
        {"soundPaperFlip", &soundPaperFlip},
        {"soundPopupShow", &soundPopupShow},
        {"soundUnlockDecoreItem", &soundUnlockDecoreItem},
        {"soundReward", &soundReward},
        {"loseMusic", &loseMusic},
        {"soundRandom", &soundRandom},
        {"soundEndRandom", &soundEndRandom},
    };
    // A key missing from the template keeps the member's current value, so defaults set in the
    // class still hold.
    for (const auto& f : clips) *f.value = ctx.String(props, f.key, *f.value);
    delayTime = ctx.Float(props, "delayTime", delayTime);
    musicStartVolume_ = ctx.Float(props, "musicVolume", musicStartVolume_);
    effectStartVolume_ = ctx.Float(props, "effectVolume", effectStartVolume_);
    uiStartVolume_ = ctx.Float(props, "uiVolume", uiStartVolume_);
    musicLoop_ = ctx.Bool(props, "musicLoop", musicLoop_);
}

void MusicManager::Awake() {
    auto& audio = engine::AudioSystem::Get();
    musicSource = &audio.Channel(engine::AudioSystem::Music);
    effectSource = &audio.Channel(engine::AudioSystem::Effects);
    soundUISource = &audio.Channel(engine::AudioSystem::Interface);
    musicSource->SetVolume(musicStartVolume_);
    musicSource->SetLoop(musicLoop_);
    effectSource->SetVolume(effectStartVolume_);
    soundUISource->SetVolume(uiStartVolume_);
}

engine::AudioChannel& MusicManager::Source(SourceAudio source) {
    // Awake sets all three channel pointers together, so testing one is enough.
    if (!musicSource) Awake();  // used before it woke (tests, early callers)
    switch (source) {
        case SourceAudio::Music:
            return *musicSource;
        case SourceAudio::UI:
            return *soundUISource;
        case SourceAudio::Effect:
            break;
    }
    return *effectSource;
}

float MusicManager::MusicVolume() {
    // Serves as an on or off value: play calls compare it with 0 to skip playback, and PlayMusic
    // sets it as the channel volume.
    return Profile().OnMusic() ? 1.0f : 0.0f;
}
float MusicManager::SoundVolume() {
    return Profile().OnSound() ? 1.0f : 0.0f;
}

void MusicManager::Init() {
    // Follows the saved switches, replacing the volumes Awake took from the template.
    Source(SourceAudio::Music).SetVolume(Profile().OnMusic() ? 0.4f : 0.0f);
    Source(SourceAudio::Effect).SetVolume(Profile().OnSound() ? 1.0f : 0.0f);
}

void MusicManager::SetEffectVolume(float volume) {
    Source(SourceAudio::Effect).SetVolume(volume);
}
void MusicManager::SetMusicVolume(float volume) {
    Source(SourceAudio::Music).SetVolume(volume);
}

// Without this, a waiting StartMusicLater would call Play on whatever clip the channel holds by
// then. Clearing the handle makes a repeated cancel do nothing.
void MusicManager::CancelDelayedMusic() {
    if (delayedMusic_) StopRoutine(delayedMusic_);
    delayedMusic_ = {};
}

void MusicManager::PlaySingle(const std::string& clip, SourceAudio source) {
    if (clip.empty()) return;
    if (source == SourceAudio::Music) {
        if (MusicVolume() == 0) return;
        CancelDelayedMusic();
        engine::AudioChannel& music = Source(SourceAudio::Music);
        music.SetClip(clip);
        music.Play();
        return;
    }
    if (SoundVolume() == 0) return;
    Source(source).PlaySingle(clip);
}

void MusicManager::PlayLoopSound(const std::string& clip, SourceAudio source) {
    if (clip.empty()) return;
    // The conditional picks which switch gates the call: music for the music channel, sound for
    // the others.
    if (source == SourceAudio::Music ? MusicVolume() == 0 : SoundVolume() == 0) return;
    if (source == SourceAudio::Music) CancelDelayedMusic();
    engine::AudioChannel& channel = Source(source);
    channel.SetClip(clip);
    channel.SetLoop(true);
    channel.Play();
}

void MusicManager::StopEffectClip(const std::string& clip, SourceAudio) {
    if (clip.empty() || SoundVolume() == 0) return;
    engine::AudioChannel& effect = Source(SourceAudio::Effect);
    effect.SetClip(clip);
    effect.Stop();
    // PlayLoopSound leaves the loop flag set, and the next clip played on this channel would
    // repeat if it stayed.
    effect.SetLoop(false);
}

void MusicManager::PlayOneShot(const std::string& clip, SourceAudio source) {
    if (clip.empty()) return;
    if (source == SourceAudio::Effect) {
        if (SoundVolume() == 0) return;
        Source(SourceAudio::Effect).PlayOneShot(clip);
        Source(SourceAudio::Effect).SetLoop(false);
    } else if (source == SourceAudio::Music) {
        if (MusicVolume() == 0) return;
        Source(SourceAudio::Music).PlayOneShot(clip);
    }
}

// Plays on a channel the caller supplies and leaves the given volume set on it afterwards.
void MusicManager::PlayOneShot(const std::string& clip, engine::AudioChannel& channel, float volume) {
    if (SoundVolume() == 0) return;
    channel.SetVolume(volume);
    channel.SetClip(clip);
    channel.Play();
}

engine::Routine MusicManager::StartMusicLater(float seconds) {
    // Audio time: a stopped game must not hold the music back.
    co_await engine::WaitForSecondsUnscaled(seconds);
    Source(SourceAudio::Music).Play();
    // The routine ends here, so its handle is dropped and a later cancel does not try to stop it.
    delayedMusic_ = {};
}

void MusicManager::PlayMusic(const std::string& clip) {
    // A repeated request for the same clip returns before the stop below could cut the track.
    if (clip.empty() || clip == _currentMusic) return;
    Source(SourceAudio::Music).SetVolume(MusicVolume());
    Source(SourceAudio::Effect).SetVolume(SoundVolume());
    _currentMusic = clip;
    CancelDelayedMusic();
    engine::AudioChannel& music = Source(SourceAudio::Music);
    music.Stop();
    music.SetClip(clip);
    // The wait needs an active component to run on; otherwise the clip starts at once, without
    // delayTime.
    if (IsActiveAndEnabled())
        delayedMusic_ = StartRoutine(StartMusicLater(delayTime));
    else
        music.Play();
}

// The music switch is not tested here: the clip plays at whatever volume the channel has, so with
// that at 0 it runs silently until the volume is raised.
void MusicManager::PlayBGMusic() {
    CancelDelayedMusic();
    engine::AudioChannel& music = Source(SourceAudio::Music);
    music.SetClip(BGMusic);
    music.Play();
}

void MusicManager::PlayBGGamePlayMusic() {
    CancelDelayedMusic();
    engine::AudioChannel& music = Source(SourceAudio::Music);
    music.SetClip(duelMusic);
    music.Play();
}

void MusicManager::PauseMusic() {
    // A start still waiting would otherwise set the music playing again after the pause.
    CancelDelayedMusic();
    Source(SourceAudio::Music).Pause();
}

void MusicManager::PlayBtnClick() {
    if (Profile().OnSound()) PlaySingle(soundButton, SourceAudio::UI);
}

void MusicManager::PlayClickSound() {
    PlaySingle(soundButton, SourceAudio::UI);
}

}  // namespace tessaline
