#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct Mix_Chunk;

namespace engine {

// What a WAV file's header says about its samples.
struct WavInfo {
    int format = 0;  // 1 PCM, 3 IEEE float, others compressed (the extensible header is resolved)
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    uint64_t dataBytes = 0;  // clamped to what the file really holds
    double durationSeconds = 0;
};

// One sound by name. The duration comes from the header, so the null backend can time a clip
// exactly as the device would; the decoded samples exist only when a device is open.
class AudioClip {
  public:
    AudioClip(std::string name, std::string path, WavInfo info);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    const WavInfo& Info() const { return info_; }
    double Duration() const { return info_.durationSeconds; }

    // Mixer samples, owned by the clip; null without a device or when decoding failed.
    Mix_Chunk* Chunk() const { return chunk_; }
    void SetChunk(Mix_Chunk* chunk);

    // Reads a RIFF/WAVE header; nullopt with the reason when the file is missing or unusable.
    static std::optional<WavInfo> ReadWavInfo(const std::string& path, std::string& why);

  private:
    std::string name_;
    std::string path_;
    WavInfo info_;
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
