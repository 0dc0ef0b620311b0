#pragma once

namespace tessaline {

// What the profile's sound and music switches change in the audio manager.
class AudioVolumeHook {
  public:
    virtual ~AudioVolumeHook() = default;
    virtual void SetEffectVolume(float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
};

}  // namespace tessaline
