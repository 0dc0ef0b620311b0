#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/log/Log.h"

namespace engine {

AudioSystem& AudioSystem::Get() {
    // Never destroyed: freeing mixer chunks after SDL has shut down at exit is unsafe.
    static AudioSystem* system = new AudioSystem();
    return *system;
}

AudioSystem::AudioSystem() {
    for (int i = 0; i < ChannelCount; ++i) channels_[i] = std::make_unique<AudioChannel>(*this, i);
    spare_ = std::make_unique<AudioChannel>(*this, -1);
}

void AudioSystem::Init(const std::string& audioDir, bool useDevice) {
    Shutdown();
    audioDir_ = audioDir;
    if (!useDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning("audio: no audio device ({}); sounds are silent this run", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogWarning("audio: cannot open the audio device ({}); sounds are silent this run", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(MixerChannels);
    // The channels' own clips play on mixer channels 0..2; one-shots never take those.
    Mix_ReserveChannels(ChannelCount);
    device_ = true;
    for (auto& channel : channels_) channel->ApplyVolume();
}

void AudioSystem::Shutdown() {
    for (auto& channel : channels_) channel->Reset();
    spare_->Reset();
    clips_.clear();  // frees the chunks, which must go before the mixer closes
    if (device_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device_ = false;
    }
}

AudioChannel& AudioSystem::Channel(int index) {
    if (index >= 0 && index < ChannelCount) return *channels_[index];
    LogWarning("audio: there is no channel {} (0 music, 1 effects, 2 interface); using a spare one", index);
    return *spare_;
}

void AudioSystem::Update(double dtSeconds) {
    for (auto& channel : channels_) channel->Update(dtSeconds);
    spare_->Update(dtSeconds);
}

const AudioClip* AudioSystem::FindClip(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();

    const std::string path = (std::filesystem::path(audioDir_) / (name + ".wav")).string();
    std::unique_ptr<AudioClip>& slot = clips_[name];
    std::string why;
    const auto info = AudioClip::ReadWavInfo(path, why);
    if (!info) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            LogWarning("audio: clip \"{}\" not found at {}; it plays nothing", name, path);
        } else {
            LogError("audio: clip \"{}\" at {} is not a usable WAV file ({}); it plays nothing", name, path,
                     why);
        }
        return nullptr;
    }
    slot = std::make_unique<AudioClip>(name, path, *info);
    if (device_) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk)
            LogError("audio: clip \"{}\" at {} cannot be decoded ({}); it stays silent", name, path,
                     Mix_GetError());
        slot->SetChunk(chunk);
    }
    return slot.get();
}

int AudioSystem::StartOneShot(const AudioClip& clip, float volume) {
    if (!device_ || !clip.Chunk()) return -1;
    for (int mixChannel = ChannelCount; mixChannel < MixerChannels; ++mixChannel) {
        if (Mix_Playing(mixChannel)) continue;
        // A one-shot that ran out on the mixer may still be counted by its channel; it no longer
        // owns this mixer channel, so later volume changes must not reach the new sound.
        auto release = [mixChannel](AudioChannel& channel) {
            for (auto& shot : channel.oneShots_) {
                if (shot.mixChannel == mixChannel) shot.mixChannel = -1;
            }
        };
        for (auto& channel : channels_) release(*channel);
        release(*spare_);
        // Volume first, so the sound never starts at the previous owner's level.
        SetMixerVolume(mixChannel, volume);
        return Mix_PlayChannel(mixChannel, clip.Chunk(), 0);
    }
    return -1;  // all busy: the sound is dropped, as a phone drops voices beyond its limit
}

void AudioSystem::SetMixerVolume(int mixChannel, float volume) {
    const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(mixChannel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

}  // namespace engine
