/*
 * Keeps a channel's playback state on its own clock and mirrors it to SDL_mixer when there is a
 * device. Play, Stop and Pause change the flags first, then pass the change on to the mixer
 * channels of the clip and its one-shots. Update must be called with the elapsed time: it moves
 * the clip on, ends it by its duration and drops finished one-shots. AudioSystem supplies the
 * clips, the device state and the mixer channels for one-shots.
 */
#include "engine/audio/AudioChannel.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
// The clip's own mixer channel is the channel index, reserved at open; the spare channel has none.
bool HasMixerChannel(int index) {
    return index >= 0 && index < AudioSystem::ChannelCount;
}
}  // namespace

AudioChannel::AudioChannel(AudioSystem& system, int index) : system_(system), index_(index) {}

void AudioChannel::SetClip(const std::string& name) {
    // Changing the clip stops the one playing, as a phone's audio source does.
    playing_ = paused_ = false;
    time_ = 0;
    if (system_.HasDevice() && HasMixerChannel(index_)) Mix_HaltChannel(index_);
    clip_ = name;
    const AudioClip* clip = system_.FindClip(name);
    duration_ = clip ? clip->Duration() : 0;
}

void AudioChannel::Play() {
    // The name is looked up again, so a clip that was missing at SetClip can play if it is found
    // now.
    const AudioClip* clip = system_.FindClip(clip_);
    if (!clip) {
        playing_ = paused_ = false;
        return;
    }
    duration_ = clip->Duration();
    time_ = 0;
    playing_ = true;
    paused_ = false;
    if (system_.HasDevice() && HasMixerChannel(index_) && clip->Chunk()) {
        Mix_HaltChannel(index_);
        // The volume is set before the start, so the first samples are already at the right level.
        // A clip without a chunk skips this block but still runs on the clock.
        AudioSystem::SetMixerVolume(index_, EffectiveVolume());
        Mix_PlayChannel(index_, clip->Chunk(), loop_ ? -1 : 0);
    }
    // One-shots paused with the channel come back with it.
    if (system_.HasDevice()) {
        for (const auto& shot : oneShots_) {
            if (shot.mixChannel >= 0) Mix_Resume(shot.mixChannel);
        }
    }
}

void AudioChannel::Stop() {
    playing_ = paused_ = false;
    time_ = 0;
    if (system_.HasDevice()) {
        if (HasMixerChannel(index_)) Mix_HaltChannel(index_);
        for (const auto& shot : oneShots_) {
            if (shot.mixChannel >= 0) Mix_HaltChannel(shot.mixChannel);
        }
    }
    oneShots_.clear();
}

void AudioChannel::Pause() {
    // One-shots alone are enough to pause the channel. With nothing sounding the call does
    // nothing, so paused_ is not left set on an idle channel.
    if (paused_ || (!playing_ && oneShots_.empty())) return;
    paused_ = true;
    if (system_.HasDevice()) {
        if (HasMixerChannel(index_)) Mix_Pause(index_);
        for (const auto& shot : oneShots_) {
            if (shot.mixChannel >= 0) Mix_Pause(shot.mixChannel);
        }
    }
}

void AudioChannel::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (system_.HasDevice()) {
        if (HasMixerChannel(index_)) Mix_Resume(index_);
        for (const auto& shot : oneShots_) {
            if (shot.mixChannel >= 0) Mix_Resume(shot.mixChannel);
        }
    }
}

void AudioChannel::SetLoop(bool loop) {
    // The mixer is not told here. Update restarts a clip that should now loop, and halts one that
    // no longer should when its time is up.
    loop_ = loop;
}

void AudioChannel::SetVolume(float volume) {
    // clamp would let NaN through, since comparisons with it are false, so NaN is turned into
    // silence first.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioChannel::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioChannel::ApplyVolume() {
    if (!system_.HasDevice()) return;
    if (HasMixerChannel(index_)) AudioSystem::SetMixerVolume(index_, EffectiveVolume());
    // Each one-shot keeps its own scale: channel volume 0.5 and scale 0.5 give 0.25.
    for (const auto& shot : oneShots_) {
        if (shot.mixChannel >= 0)
            AudioSystem::SetMixerVolume(shot.mixChannel, EffectiveVolume() * shot.scale);
    }
}

void AudioChannel::PlayOneShot(const std::string& name, float volumeScale) {
    if (name.empty()) return;
    lastOneShot_ = name;
    ++oneShotCount_;
    const AudioClip* clip = system_.FindClip(name);
    if (!clip) return;
    // Negative scales become 0, but there is no upper limit here.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    const int mixChannel = system_.StartOneShot(*clip, EffectiveVolume() * scale);
    oneShots_.push_back({clip->Duration(), scale, mixChannel});
}

void AudioChannel::PlaySingle(const std::string& name) {
    SetClip(name);
    // Looping goes off before Play, because Play hands the loop count to the mixer.
    SetLoop(false);
    Play();
}

void AudioChannel::Update(double dtSeconds) {
    // Written as a negated test so that NaN is rejected along with zero and negative steps. While
    // paused, clip and one-shots both hold their time.
    if (!(dtSeconds > 0) || paused_) return;
    for (auto& shot : oneShots_) shot.remaining -= dtSeconds;
    std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= 0; });

    if (!playing_) return;
    time_ += dtSeconds;
    if (time_ >= duration_) {
        if (loop_) {
            // Keeps the overshoot: 5.5 s into a 2 s clip becomes 1.5 s. A zero duration is handled
            // apart, as fmod by zero gives NaN.
            time_ = duration_ > 0 ? std::fmod(time_, duration_) : 0;
        } else {
            playing_ = false;
            time_ = 0;
            // The channel's clock decides the end, so a mixer that is still sounding is cut off
            // here.
            if (system_.HasDevice() && HasMixerChannel(index_)) Mix_HaltChannel(index_);
            return;
        }
    }
    // Looping switched on after the start: the mixer was told to play once, so start it again.
    if (loop_ && system_.HasDevice() && HasMixerChannel(index_) && !Mix_Playing(index_)) {
        if (const AudioClip* clip = system_.FindClip(clip_); clip && clip->Chunk()) {
            Mix_PlayChannel(index_, clip->Chunk(), -1);
        }
    }
}

void AudioChannel::Reset() {
    // Stop comes first, while the one-shots' mixer channels are still listed. ApplyVolume at the
    // end passes the restored volume to the mixer.
    Stop();
    clip_.clear();
    duration_ = 0;
    loop_ = false;
    volume_ = 1;
    mute_ = false;
    lastOneShot_.clear();
    oneShotCount_ = 0;
    ApplyVolume();
}

}  // namespace engine
