#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"

namespace engine {

// The game's audio: three channels and the clips they play, through SDL_mixer when a device is
// open, otherwise through a null backend that keeps the same state and timing.
class AudioSystem {
  public:
    static constexpr int Music = 0;
    static constexpr int Effects = 1;
    static constexpr int Interface = 2;
    static constexpr int ChannelCount = 3;
    static constexpr int MixerChannels = 16;  // three for the channels' clips, the rest for one-shots

    static AudioSystem& Get();

    // Starts over with clips from <audioDir>/<name>.wav and fresh channels. With useDevice it
    // opens the audio device, falling back to the null backend (with a log line) when that fails.
    void Init(const std::string& audioDir, bool useDevice);
    void Shutdown();
    bool HasDevice() const { return device_; }
    const std::string& AudioDir() const { return audioDir_; }

    // 0 music, 1 effects, 2 interface. Any other index gets a detached spare channel (and a
    // warning), never one of the three.
    AudioChannel& Channel(int index);

    // Called once per frame with the unscaled frame time.
    void Update(double dtSeconds);

    // The clip of that name, loaded on first use; null (logged once) when missing or unusable.
    const AudioClip* FindClip(const std::string& name);

  private:
    friend class AudioChannel;

    AudioSystem();
    // Starts a one-shot on a free mixer channel; -1 when none is free or there is no device.
    int StartOneShot(const AudioClip& clip, float volume);
    static void SetMixerVolume(int mixChannel, float volume);

    std::string audioDir_;
    bool device_ = false;
    std::unique_ptr<AudioChannel> channels_[ChannelCount];
    std::unique_ptr<AudioChannel> spare_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;  // null entry: known missing
};

}  // namespace engine
