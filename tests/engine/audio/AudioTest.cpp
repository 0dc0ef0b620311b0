/*
 * Tests WAV header reading, channel playback and one-shots on silent files that WriteWav generates
 * in a temporary directory. The fixture starts the shared AudioSystem without a device, and the
 * tests move playback along by passing seconds to Update, so no real time passes while a clip
 * plays. Log lines are collected in the fixture, which lets tests count the messages. The last
 * test repeats the playback checks through SDL's audio drivers.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioChannel;
using engine::AudioClip;
using engine::AudioSystem;

// Describes one generated file. The format field is the tag of the fmt chunk: 1 is integer PCM, 3
// is floating point.
struct WavShape {
    int sampleRate = 22050;
    int channels = 1;
    int bits = 16;
    double seconds = 0.5;
    int format = 1;
    bool listChunkFirst = false;  // an odd-sized chunk before "fmt ", to test padding
    bool extensible = false;
    // 64 bits wide so that the whole unsigned 32-bit range of the header field fits beside -1.
    int64_t declaredDataBytes = -1;  // what the header claims; -1 = the real size
};

// Writes the low 16 bits with the least significant byte first, the order RIFF uses, whatever the
// host's own byte order is.
void PutU16(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>((v >> 8) & 0xff));
}
void PutU32(std::string& s, uint32_t v) {
    PutU16(s, v & 0xffff);
    PutU16(s, v >> 16);
}

// A silent WAV file of the given shape.
void WriteWav(const fs::path& path, const WavShape& w) {
    // Bytes of one sample across all channels: 16-bit stereo gives 2 * 16 / 8 = 4, so 2 s at 44100
    // Hz makes 88200 frames and 352800 data bytes.
    const uint32_t frame = static_cast<uint32_t>(w.channels * w.bits / 8);
    const uint32_t frames = static_cast<uint32_t>(w.seconds * w.sampleRate);
    const uint32_t dataBytes = frames * frame;
    std::string body = "WAVE";
    if (w.listChunkFirst) {
        body += "LIST";
        // The declared size of 5 leaves out the pad byte, so a reader has to skip 6 bytes to land
        // on the next chunk.
        PutU32(body, 5);
        body += std::string("abcde") + '\0';  // padded to even
    }
    body += "fmt ";
    // The extensible form takes 40 bytes: the 16 basic ones, a 2-byte extension size and the 22
    // bytes which that size announces.
    PutU32(body, w.extensible ? 40 : 16);
    PutU16(body, w.extensible ? 0xFFFE : w.format);
    PutU16(body, w.channels);
    PutU32(body, w.sampleRate);
    PutU32(body, w.sampleRate * frame);
    PutU16(body, frame);
    PutU16(body, w.bits);
    if (w.extensible) {
        PutU16(body, 22);
        PutU16(body, w.bits);
        PutU32(body, 0);
        // The actual format tag sits in the first two bytes of the 16-byte subformat field, since
        // the usual place holds 0xFFFE. The other 14 bytes stay zero.
        PutU16(body, w.format);
        body += std::string(14, '\0');
    }
    body += "data";
    // Only the header's claim is overridden; the samples appended below keep their real size.
    PutU32(body, w.declaredDataBytes >= 0 ? static_cast<uint32_t>(w.declaredDataBytes) : dataBytes);
    body += std::string(dataBytes, '\0');
    std::string file = "RIFF";
    // The body already begins with the WAVE tag, so its length is what the RIFF size counts:
    // everything after the first 8 bytes.
    PutU32(file, static_cast<uint32_t>(body.size()));
    std::ofstream(path, std::ios::binary) << file << body;
}

// The timings in the tests rest on the clip lengths written here: beep 0.5 s, theme 2 s and click
// 0.1 s.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tessaline-audio-XXXXXX";
        // mkdtemp fills in the X characters in place, so the pattern has to be a writable array
        // and holds the real path afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        WriteWav(dir / "beep.wav", {.seconds = 0.5});
        WriteWav(dir / "theme.wav", {.sampleRate = 44100, .channels = 2, .seconds = 2.0});
        WriteWav(dir / "click.wav", {.seconds = 0.1});
        std::ofstream(dir / "broken.wav") << "not a wave file at all";
        // Installed before Init so that its messages are collected too. The sink captures this, so
        // TearDown has to remove it before the fixture goes away.
        engine::SetLogSink([this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
        audio.Init(dir.string(), false);
    }
    void TearDown() override {
        // The audio system is shared by all tests, so it is shut down while its log sink and its
        // clip files still exist.
        audio.Shutdown();
        engine::SetLogSink(nullptr);
        fs::remove_all(dir);
    }
    AudioSystem& audio = AudioSystem::Get();
    fs::path dir;
    std::vector<std::string> log;
};

// Each shape is written and read back. The streamed case claims 0xFFFFFFFF data bytes but holds
// 11025 * 2 = 22050, so 0.5 s can only come from limiting the claim to what the file contains. The
// extensible case expects format 1, the subformat's tag, and not 0xFFFE.
TEST_F(AudioTest, WavHeaderGivesTheDuration) {
    struct Case {
        const char* name;
        WavShape shape;
        double seconds;
    };
    const Case cases[] = {
        {"mono16", {.sampleRate = 22050, .seconds = 0.5}, 0.5},
        {"stereo16", {.sampleRate = 44100, .channels = 2, .seconds = 1.25}, 1.25},
        {"mono8", {.sampleRate = 8000, .bits = 8, .seconds = 2}, 2},
        {"float32", {.sampleRate = 48000, .channels = 2, .bits = 32, .seconds = 0.75, .format = 3}, 0.75},
        {"extensible", {.sampleRate = 44100, .channels = 2, .seconds = 1, .extensible = true}, 1},
        {"padded", {.seconds = 0.5, .listChunkFirst = true}, 0.5},
        {"streamed", {.seconds = 0.5, .declaredDataBytes = 0xFFFFFFFF}, 0.5},  // size left at maximum
        {"empty", {.seconds = 0}, 0},
    };
    for (const auto& c : cases) {
        const fs::path path = dir / (std::string(c.name) + ".wav");
        WriteWav(path, c.shape);
        std::string why;
        const auto info = AudioClip::ReadWavInfo(path.string(), why);
        ASSERT_TRUE(info.has_value()) << c.name << ": " << why;
        EXPECT_NEAR(info->durationSeconds, c.seconds, 1e-4) << c.name;
        EXPECT_EQ(info->channels, c.shape.channels) << c.name;
        EXPECT_EQ(info->format, c.shape.format) << c.name;
    }
}

TEST_F(AudioTest, UnusableFilesAreRejectedWithAReason) {
    std::string riffOnly = "RIFF\x04\0\0\0WAVE";
    std::string noData = riffOnly;
    noData.replace(4, 1, "\x18");
    noData += std::string("fmt \x10\0\0\0", 8) +
              std::string("\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0", 16);
    std::string dataFirst = riffOnly + std::string("data\0\0\0\0", 8);
    std::string zeroRate = noData + std::string("data\x02\0\0\0\0\0", 10);
    zeroRate.replace(12 + 8 + 4, 4, std::string(4, '\0'));
    const std::pair<const char*, std::string> cases[] = {
        {"text", "hello"},
        {"riff-only", riffOnly},
        {"no-data", noData},
        {"data-first", dataFirst},
        {"zero-rate", zeroRate},
        {"aiff",
         "FORM\0\0\0\x04"
         "AIFF"},
    };
    for (const auto& [name, bytes] : cases) {
        const fs::path path = dir / (std::string(name) + ".bin");
        std::ofstream(path, std::ios::binary) << bytes;
        // Declared anew for each case, so a reason left by an earlier file cannot satisfy the
        // check below.
        std::string why;
        EXPECT_FALSE(AudioClip::ReadWavInfo(path.string(), why).has_value()) << name;
        EXPECT_FALSE(why.empty()) << name;
    }
    std::string why;
    EXPECT_FALSE(AudioClip::ReadWavInfo((dir / "absent.wav").string(), why).has_value());
}

// Indices outside 0 to 2, here 3 and -1, lead to one shared spare channel. It plays like the
// others but leaves them idle, so a wrong index cannot cut their sound.
TEST_F(AudioTest, ThreeChannelsByIndexAndASpareForOthers) {
    AudioChannel* channels[] = {&audio.Channel(0), &audio.Channel(1), &audio.Channel(2)};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(channels[i]->Index(), i);
    EXPECT_NE(channels[0], channels[1]);
    EXPECT_NE(channels[1], channels[2]);
    AudioChannel& spare = audio.Channel(3);
    // Counts all messages since SetUp installed the sink, those of Init included.
    EXPECT_EQ(log.size(), 1u);
    spare.PlaySingle("beep");
    EXPECT_TRUE(spare.IsPlaying());
    for (auto* c : channels) EXPECT_FALSE(c->IsPlaying());
    EXPECT_EQ(&audio.Channel(-1), &spare);
    EXPECT_FALSE(audio.HasDevice());
}

TEST_F(AudioTest, ClipPlaysForItsDurationUnlessLooping) {
    AudioChannel& effects = audio.Channel(AudioSystem::Effects);
    effects.PlaySingle("beep");
    EXPECT_EQ(effects.Clip(), "beep");
    EXPECT_FALSE(effects.Loop());
    EXPECT_TRUE(effects.IsPlaying());
    audio.Update(0.3);
    EXPECT_TRUE(effects.IsPlaying());
    EXPECT_NEAR(effects.Time(), 0.3, 1e-9);
    // 0.3 + 0.25 = 0.55 s, just past the 0.5 s clip.
    audio.Update(0.25);
    EXPECT_FALSE(effects.IsPlaying());
    EXPECT_EQ(effects.Clip(), "beep");  // the clip stays set

    AudioChannel& music = audio.Channel(AudioSystem::Music);
    music.SetClip("theme");
    music.SetLoop(true);
    music.Play();
    for (int i = 0; i < 150; ++i) audio.Update(1.0 / 60);  // 2.5 s of frames
    EXPECT_TRUE(music.IsPlaying());
    // 2.5 s on a looping 2 s clip wraps once and leaves 0.5 s. The tolerance is wider than above
    // because 150 small steps add up their rounding.
    EXPECT_NEAR(music.Time(), 0.5, 1e-6);
    // Turning the loop off in mid-play lets the current pass finish: at 0.5 + 1.4 = 1.9 s the clip
    // still plays, at 2.1 s it has ended.
    music.SetLoop(false);
    audio.Update(1.4);
    EXPECT_TRUE(music.IsPlaying());
    audio.Update(0.2);
    EXPECT_FALSE(music.IsPlaying());
}

// The channel is looping and one second into the theme when the click takes over, so a leftover
// loop flag or position would show in the checks.
TEST_F(AudioTest, PlaySingleCutsWhatTheChannelPlayed) {
    AudioChannel& ui = audio.Channel(AudioSystem::Interface);
    ui.SetClip("theme");
    ui.SetLoop(true);
    ui.Play();
    audio.Update(1.0);
    ui.PlaySingle("click");
    EXPECT_EQ(ui.Clip(), "click");
    EXPECT_FALSE(ui.Loop());
    EXPECT_EQ(ui.Time(), 0);
    ui.PlaySingle("click");  // again: restarts
    audio.Update(0.05);
    ui.PlaySingle("click");
    EXPECT_EQ(ui.Time(), 0);
    audio.Update(0.11);
    EXPECT_FALSE(ui.IsPlaying());
}

// SetClip swaps the clip without starting it, so a caller has to follow it with Play, unlike
// PlaySingle, which does both.
TEST_F(AudioTest, SettingAClipStopsTheOneThatWasPlaying) {
    AudioChannel& music = audio.Channel(AudioSystem::Music);
    music.PlaySingle("theme");
    music.SetClip("beep");
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(music.Clip(), "beep");
}

TEST_F(AudioTest, PauseHoldsTimeAndPlayRestarts) {
    AudioChannel& music = audio.Channel(AudioSystem::Music);
    music.PlaySingle("theme");
    audio.Update(0.5);
    music.Pause();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(music.IsPaused());
    audio.Update(5);
    EXPECT_NEAR(music.Time(), 0.5, 1e-9);
    music.UnPause();
    EXPECT_TRUE(music.IsPlaying());
    audio.Update(0.5);
    EXPECT_NEAR(music.Time(), 1.0, 1e-9);
    music.Pause();
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.Time(), 0);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(music.IsPaused());
    music.Pause();  // nothing to pause
    EXPECT_FALSE(music.IsPaused());
}

TEST_F(AudioTest, VolumeIsClampedAndMuteKeepsPlaying) {
    AudioChannel& music = audio.Channel(AudioSystem::Music);
    EXPECT_EQ(music.Volume(), 1.0f);
    // Values outside 0 to 1 are pulled to the nearer end. NaN compares false with everything, so
    // an ordinary clamp could pass it through; the expected volume for it is 0.
    const std::pair<float, float> cases[] = {
        {0.4f, 0.4f}, {0.0f, 0.0f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {NAN, 0.0f}};
    for (auto [in, out] : cases) {
        music.SetVolume(in);
        EXPECT_EQ(music.Volume(), out) << in;
    }
    music.SetVolume(0.7f);
    music.PlaySingle("theme");
    // Mute is held apart from both volume and playback, so unmuting has nothing to restore.
    music.SetMute(true);
    EXPECT_TRUE(music.Mute());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.Volume(), 0.7f);
    music.SetMute(false);
    EXPECT_FALSE(music.Mute());
}

// Measured from the start, the first beep runs to 0.5 s, the click from 0.2 to 0.3 s and the
// second beep from 0.2 to 0.7 s. The updates stop at 0.35, 0.55 and 0.75 s, so one of them ends
// before each check while the 2 s theme goes on.
TEST_F(AudioTest, OneShotsOverlapAndExpireWithoutTouchingTheClip) {
    AudioChannel& effects = audio.Channel(AudioSystem::Effects);
    effects.PlaySingle("theme");
    effects.PlayOneShot("beep");
    audio.Update(0.2);
    effects.PlayOneShot("click", 0.5f);
    effects.PlayOneShot("beep");
    EXPECT_EQ(effects.ActiveOneShots(), 3);
    EXPECT_EQ(effects.OneShotCount(), 3);
    EXPECT_EQ(effects.LastOneShot(), "beep");
    EXPECT_EQ(effects.Clip(), "theme");
    audio.Update(0.15);  // the click ends
    EXPECT_EQ(effects.ActiveOneShots(), 2);
    audio.Update(0.2);  // the first beep ends
    EXPECT_EQ(effects.ActiveOneShots(), 1);
    audio.Update(0.2);
    EXPECT_EQ(effects.ActiveOneShots(), 0);
    EXPECT_TRUE(effects.IsPlaying());
    effects.PlayOneShot("beep");
    effects.Stop();
    EXPECT_EQ(effects.ActiveOneShots(), 0);
    // Stop clears the active one-shots, but this is a running total and keeps its 3 + 1.
    EXPECT_EQ(effects.OneShotCount(), 4);
}

// For each name, six requests through two different calls may log one line between them, and that
// line has to name both the clip and the directory.
TEST_F(AudioTest, MissingOrBrokenClipPlaysNothingAndLogsOnce) {
    AudioChannel& effects = audio.Channel(AudioSystem::Effects);
    for (const char* name : {"nowhere", "broken"}) {
        log.clear();
        for (int i = 0; i < 3; ++i) {
            effects.PlaySingle(name);
            effects.PlayOneShot(name);
        }
        EXPECT_EQ(effects.Clip(), name);
        EXPECT_FALSE(effects.IsPlaying());
        EXPECT_EQ(effects.ActiveOneShots(), 0);
        EXPECT_EQ(effects.LastOneShot(), name);  // the request itself is recorded
        ASSERT_EQ(log.size(), 1u) << name;
        EXPECT_NE(log[0].find(name), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(dir.string()), std::string::npos) << log[0];
    }
    // An empty name plays nothing and is not recorded as a request, so LastOneShot keeps the
    // earlier name.
    effects.PlaySingle("");
    effects.PlayOneShot("");
    EXPECT_FALSE(effects.IsPlaying());
    EXPECT_EQ(effects.LastOneShot(), "broken");
}

// A failed lookup is remembered, so a file that appears later stays silent until Init drops what
// was cached. Init resets the channels in place: the reference taken before it is still used
// afterwards.
TEST_F(AudioTest, InitStartsOverWithFreshChannelsAndClips) {
    AudioChannel& music = audio.Channel(AudioSystem::Music);
    music.SetVolume(0.4f);
    music.PlaySingle("late");  // not there yet: remembered as missing
    WriteWav(dir / "late.wav", {.seconds = 1});
    music.PlaySingle("late");
    EXPECT_FALSE(music.IsPlaying());
    audio.Init(dir.string(), false);
    EXPECT_EQ(music.Volume(), 1.0f);
    EXPECT_EQ(music.Clip(), "");
    music.PlaySingle("late");
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(AudioTest, DeviceBackendKeepsTheSameStateOrFallsBack) {
    // SDL's dummy driver stands in for a sound card; an unknown driver must fall back cleanly.
    struct RestoreDriver {
        // Stays empty when the variable was not set, which lets the destructor unset it again
        // instead of leaving an empty value behind.
        std::optional<std::string> saved;
        RestoreDriver() {
            if (const char* v = std::getenv("SDL_AUDIODRIVER")) saved = v;
        }
        // Being a destructor, this also runs when GTEST_SKIP leaves the test early, so the driver
        // choice does not leak into other tests.
        ~RestoreDriver() {
            if (saved) {
                setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
            } else {
                unsetenv("SDL_AUDIODRIVER");
            }
        }
    } restore;
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        // SDL looks at the variable when its audio starts, so it has to be set before Init.
        setenv("SDL_AUDIODRIVER", driver, 1);
        log.clear();
        audio.Init(dir.string(), true);
        if (std::string(driver) == "dummy" && !audio.HasDevice()) GTEST_SKIP() << "no dummy audio driver";
        EXPECT_EQ(audio.HasDevice(), std::string(driver) == "dummy");
        // Falling back costs exactly one message, and a working device none. The log was cleared
        // just before Init, so nothing older is counted.
        EXPECT_EQ(log.size(), audio.HasDevice() ? 0u : 1u);
        AudioChannel& effects = audio.Channel(AudioSystem::Effects);
        effects.SetVolume(0.5f);
        effects.PlaySingle("beep");
        for (int i = 0; i < 14; ++i) effects.PlayOneShot("click");  // more than the free mixer channels
        EXPECT_TRUE(effects.IsPlaying());
        // The channel's own bookkeeping counts all 14, whether or not the mixer had room to sound
        // each of them.
        EXPECT_EQ(effects.ActiveOneShots(), 14);
        // 0.2 s outlasts the 0.1 s clicks but not the 0.5 s beep, which ends by 0.6 s.
        audio.Update(0.2);
        EXPECT_EQ(effects.ActiveOneShots(), 0);
        audio.Update(0.4);
        EXPECT_FALSE(effects.IsPlaying());
        audio.Shutdown();
        EXPECT_FALSE(audio.HasDevice());
    }
}

}  // namespace
