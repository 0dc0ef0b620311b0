/*
 * Works out a WAV file's format and length by walking its RIFF chunks, without decoding any
 * samples, and holds the mixer chunk that belongs to a clip. ReadWavInfo needs the format chunk
 * before the data chunk, and returns as soon as it reaches the data; on failure it gives nullopt
 * with the reason in why. A clip is built from such info, and its decoded sound is attached
 * separately through SetChunk. The clip owns that chunk and frees it when it is replaced or the
 * clip is destroyed.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

// Builds the little-endian value byte by byte, so host byte order and alignment do not matter:
// bytes 44 AC 00 00 (hex) give 44100. The casts keep the top byte's shift out of signed
// arithmetic.
uint32_t U32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

constexpr int FormatPcm = 1;
constexpr int FormatFloat = 3;
constexpr int FormatExtensible = 0xFFFE;

}  // namespace

AudioClip::AudioClip(std::string name, std::string path, WavInfo info)
    : name_(std::move(name)), path_(std::move(path)), info_(info) {}

AudioClip::~AudioClip() {
    SetChunk(nullptr);
}

void AudioClip::SetChunk(Mix_Chunk* chunk) {
    // Setting the chunk already held must not free it, or the clip would keep a dangling pointer.
    if (chunk_ && chunk_ != chunk) Mix_FreeChunk(chunk_);
    chunk_ = chunk;
}

std::optional<WavInfo> AudioClip::ReadWavInfo(const std::string& path, std::string& why) {
    std::error_code ec;
    const uint64_t fileSize = std::filesystem::file_size(path, ec);
    if (ec) {
        why = ec.message();
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    unsigned char header[12];
    // Bytes 4 to 7 hold the size the file claims for itself; it is not checked, as the real file
    // size bounds the walk.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0) {
        why = "no RIFF/WAVE header";
        return std::nullopt;
    }

    WavInfo info;
    int blockAlign = 0;
    uint32_t byteRate = 0;
    bool haveFormat = false;
    uint64_t pos = sizeof header;
    while (pos + 8 <= fileSize) {
        unsigned char chunk[8];
        // Seeks from pos for each chunk, so it does not matter how much of the previous one was
        // read.
        in.seekg(static_cast<std::streamoff>(pos));
        if (!in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) break;
        const uint32_t size = U32(chunk + 4);
        pos += 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Zeroed, so the fields a short 16-byte chunk leaves out read as 0. Of a longer chunk
            // only the first 40 bytes are read.
            unsigned char fmt[40] = {};
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), std::min<uint32_t>(size, sizeof fmt))) {
                why = "format chunk too short";
                return std::nullopt;
            }
            info.format = U16(fmt);
            info.channels = U16(fmt + 2);
            info.sampleRate = static_cast<int>(U32(fmt + 4));
            byteRate = U32(fmt + 8);
            blockAlign = U16(fmt + 12);
            info.bitsPerSample = U16(fmt + 14);
            // The extensible header names the real format in its sub-format GUID's first two bytes.
            if (info.format == FormatExtensible && size >= 40) info.format = U16(fmt + 24);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                why = "data chunk before the format chunk";
                return std::nullopt;
            }
            // Streaming writers leave the size at its maximum; trust the file over the header.
            info.dataBytes = std::min<uint64_t>(size, fileSize - pos);
            if (info.channels <= 0 || info.sampleRate <= 0) {
                why = "no channels or no sample rate";
                return std::nullopt;
            }
            // Other formats rely on the byte rate in the header. For PCM and float it is worked
            // out below from the frame size instead.
            double bytesPerSecond = byteRate;
            if (info.format == FormatPcm || info.format == FormatFloat) {
                // Without a block size, bits are rounded up to whole bytes per sample, so 12 bits
                // take 2. A 4-byte frame at 44100 Hz is 176400 bytes per second, and 352800 data
                // bytes then last 2 s.
                const int frame =
                    blockAlign > 0 ? blockAlign : info.channels * ((info.bitsPerSample + 7) / 8);
                bytesPerSecond = static_cast<double>(frame) * info.sampleRate;
            }
            // Keeps the division below from dividing by zero.
            if (bytesPerSecond <= 0) {
                why = "no byte rate";
                return std::nullopt;
            }
            info.durationSeconds = static_cast<double>(info.dataBytes) / bytesPerSecond;
            return info;
        }
        pos += size + (size & 1u);  // chunks are padded to an even size
    }
    // Reached when the walk ends without a data chunk; the message tells whether a format chunk
    // was seen.
    why = haveFormat ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

}  // namespace engine
