#pragma once
#include <string>
#include <vector>

namespace engine {

class AudioSystem;

// One of the game's three players (music, effects, interface). It plays one clip at a time;
// one-shots overlap on top of it at the channel's volume. The state below is kept the same
// with or without a device, so tests can assert what would be heard.
class AudioChannel {
  public:
    AudioChannel(AudioSystem& system, int index);

    int Index() const { return index_; }

    // The clip by name (file <audio dir>/<name>.wav). A clip that is missing keeps its name here
    // but plays nothing.
    void SetClip(const std::string& name);
    const std::string& Clip() const { return clip_; }

    void Play();  // from the start, also after Pause
    void Stop();  // stops the clip and this channel's one-shots
    void Pause();
    void UnPause();
    bool IsPlaying() const { return playing_ && !paused_; }  // false while paused
    bool IsPaused() const { return paused_; }
    double Time() const { return time_; }  // seconds into the clip

    void SetLoop(bool loop);
    bool Loop() const { return loop_; }
    void SetVolume(float volume);  // clamped to 0..1
    float Volume() const { return volume_; }
    void SetMute(bool mute);  // silences without stopping
    bool Mute() const { return mute_; }

    // Overlapping sound at Volume() * volumeScale. Every request is recorded, even for a
    // missing clip, so callers can tell that it was asked for.
    void PlayOneShot(const std::string& name, float volumeScale = 1);
    const std::string& LastOneShot() const { return lastOneShot_; }
    int OneShotCount() const { return oneShotCount_; }
    int ActiveOneShots() const { return static_cast<int>(oneShots_.size()); }

    // Replaces what the channel plays: the clip, looping off, started.
    void PlaySingle(const std::string& name);

    // Advances clip and one-shot time; a clip that is not looping ends after its duration.
    void Update(double dtSeconds);

    // Back to the state of a new channel (volume 1, nothing set).
    void Reset();

  private:
    friend class AudioSystem;

    struct OneShot {
        double remaining;
        float scale;
        int mixChannel;  // -1 without a device
    };

    void ApplyVolume();
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

    AudioSystem& system_;
    int index_;
    std::string clip_;
    double duration_ = 0;
    bool playing_ = false;  // started and not finished; paused_ holds it still
    bool paused_ = false;
    bool loop_ = false;
    double time_ = 0;
    float volume_ = 1;
    bool mute_ = false;
    std::string lastOneShot_;
    int oneShotCount_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
