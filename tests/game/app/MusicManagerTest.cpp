// The audio manager under the profile's switches, and the three moments that set the music volume.
#include "AppFixture.h"
#include "engine/audio/AudioSystem.h"
#include "game/app/UseProfile.h"
#include "game/app/audio/MusicManager.h"

using namespace tessaline;
using Source = MusicManager::SourceAudio;

namespace {
// Drives a MusicManager placed on a node under the root and reads the outcome from the engine's
// audio channels: 0 for music, 1 for effects and 2 for the interface. The manager and the profile
// are linked both ways. SetAudioHook lets a flipped switch change a channel's volume at once, and
// SetProfile gives the manager the switches it plays under. The tests therefore cover both what a
// switch does to the channels and what it does to later play requests.
struct MusicManagerTest : AppTest {
    void SetUp() override {
        AppTest::SetUp();
        music = Root()->CreateChild("root")->AddComponent<MusicManager>();
        profile.SetAudioHook(music);
        music->SetProfile(&profile);
    }
    engine::AudioChannel& Channel(int i) { return engine::AudioSystem::Get().Channel(i); }
    UseProfile profile;
    MusicManager* music = nullptr;
};
}  // namespace

TEST_F(MusicManagerTest, SoundOffSilencesEffectsAndInterfaceButNotMusic) {
    profile.SetOnSound(false);
    EXPECT_FLOAT_EQ(Channel(1).Volume(), 0) << "the switch sets the effect volume at once";
    music->PlaySingle("soundButton", Source::UI);
    music->PlaySingle("soundStar", Source::Effect);
    music->PlayLoopSound("soundRandom", Source::Effect);
    music->PlayOneShot("soundCat", Source::Effect);
    music->PlayBtnClick();
    music->PlayClickSound();
    EXPECT_FALSE(Channel(1).IsPlaying());
    EXPECT_FALSE(Channel(2).IsPlaying());
    // One-shots are counted apart from the channel's main clip, so they need their own check.
    EXPECT_EQ(Channel(1).OneShotCount(), 0);
    music->PlaySingle("BGMusic", Source::Music);
    EXPECT_TRUE(Channel(0).IsPlaying());
}

TEST_F(MusicManagerTest, MusicOffStopsNewMusicButBackgroundClipsStillChange) {
    profile.SetOnMusic(false);
    EXPECT_FLOAT_EQ(Channel(0).Volume(), 0);
    music->PlaySingle("winMusic", Source::Music);
    // The refused request does not even set the clip. The background calls further down do change
    // it, so the right track is already in place when music is switched on again.
    EXPECT_NE(Channel(0).Clip(), "winMusic");
    music->PlayOneShot("winMusic", Source::Music);
    EXPECT_EQ(Channel(0).OneShotCount(), 0);
    music->PlayBGMusic();
    EXPECT_EQ(Channel(0).Clip(), "BGMusic");
    EXPECT_FLOAT_EQ(Channel(0).Volume(), 0) << "heard or not is the channel volume's business";
    music->PlayBGGamePlayMusic();
    EXPECT_EQ(Channel(0).Clip(), "duel_music");
}

TEST_F(MusicManagerTest, VolumeIsSetByStartUpTheSwitchAndNewMusic) {
    music->Init();
    EXPECT_FLOAT_EQ(Channel(0).Volume(), 0.4f);
    EXPECT_FLOAT_EQ(Channel(1).Volume(), 1);
    profile.SetOnMusic(false);
    // The music switch was on at the start, so it goes off first to make this a real change. It
    // brings 0.7, not the 0.4 of Init, and PlayMusic then raises the volume to 1.
    profile.SetOnMusic(true);
    EXPECT_FLOAT_EQ(Channel(0).Volume(), 0.7f);
    music->PlayMusic("BGMusic");
    EXPECT_FLOAT_EQ(Channel(0).Volume(), 1);

    profile.SetOnSound(false);
    profile.SetOnMusic(false);
    // Init respects switches that are already off and sets 0 where it set 0.4 and 1 before.
    music->Init();
    EXPECT_FLOAT_EQ(Channel(0).Volume(), 0);
    EXPECT_FLOAT_EQ(Channel(1).Volume(), 0);
}

TEST_F(MusicManagerTest, PlayMusicStartsAfterItsDelayAndIgnoresTheSameClip) {
    music->PlayMusic("BGMusic");
    EXPECT_EQ(Channel(0).Clip(), "BGMusic");
    EXPECT_FALSE(Channel(0).IsPlaying());
    // The clip is set at once, but play begins later: silent at 0.4 s and playing at 0.6 s, so the
    // delay lies between the two.
    Wait(0.4);
    EXPECT_FALSE(Channel(0).IsPlaying());
    Wait(0.2);
    EXPECT_TRUE(Channel(0).IsPlaying());
    // A restart would put the clip back behind its delay, and it would not be playing 0.2 s later.
    double t = Channel(0).Time();
    music->PlayMusic("BGMusic");
    Wait(0.2);
    EXPECT_TRUE(Channel(0).IsPlaying());
    EXPECT_GT(Channel(0).Time(), t) << "the same clip does not restart";

    music->PlayMusic("winMusic");
    // "winMusic" is still waiting for its delay here. One second is long enough for that start to
    // show if it had not been cancelled.
    music->PlayBGGamePlayMusic();
    Wait(1);
    EXPECT_EQ(Channel(0).Clip(), "duel_music") << "a direct change cancels the pending start";
    // The direct change leaves _currentMusic alone, so it can differ from the clip on the channel.
    EXPECT_EQ(music->_currentMusic, "winMusic");
}

TEST_F(MusicManagerTest, InterfaceSingleCutsThePreviousAndOneShotsOverlap) {
    music->PlaySingle("soundButton", Source::UI);
    music->PlaySingle("soundStar", Source::UI);
    EXPECT_EQ(Channel(2).Clip(), "soundStar");
    EXPECT_FALSE(Channel(2).Loop());
    music->PlayOneShot("soundCat", Source::Effect);
    music->PlayOneShot("soundCat", Source::Effect);
    EXPECT_EQ(Channel(1).OneShotCount(), 2);
    EXPECT_EQ(Channel(1).ActiveOneShots(), 2);
    music->PlayOneShot("soundCat", Source::UI);
    EXPECT_EQ(Channel(2).OneShotCount(), 0) << "no one-shots on the interface channel";

    music->PlayLoopSound("soundRandom", Source::Effect);
    EXPECT_TRUE(Channel(1).Loop());
    // The call passes Source::UI, yet it is the effect channel that stops and loses its loop flag.
    music->StopEffectClip("soundRandom", Source::UI);
    EXPECT_FALSE(Channel(1).IsPlaying());
    EXPECT_FALSE(Channel(1).Loop());
    music->PlaySingle("", Source::UI);
    EXPECT_EQ(Channel(2).Clip(), "soundStar") << "an empty clip changes nothing";
}
