/*
 * Tests sounds, single music tracks, the game's intro and loop sequence and the playlist player,
 * with and without a sound device. A shared fixture builds a bare core by hand, with settings, log
 * and asset registries, and the fixtures for each topic add their files and players on top. Two
 * kinds of time run side by side: the guards and the music sequence follow the manual clock, which
 * moves when a test advances it, while the streams play in real time. The generated files must
 * therefore outlast a test, though not the stretches the clock jumps over.
 */
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AssetFiles.h"
#include "assets/AssetManager.h"
#include "base/ConfigManager.h"
#include "app/Core.h"
#include "world/GameMusic.h"
#include "assets/MusicPlayer.h"
#include "base/TimeSource.h"
#include "platform/MessageBox.h"
#include "platform/AudioDevice.h"
#include "TempGameDir.h"

using KE::TimeSource;
using sf::SoundSource;

namespace {

// The clock takes microseconds, so 60 ms become 60000.
void AdvanceMs(std::int64_t ms) { TimeSource::Advance(ms * 1000); }

// A Core without a window of its own (its GL resources still need a display, so this runs
// with the integration tests): enough for the configuration, the log and the asset registries.
// Audio runs for real (OpenAL Soft's silent backend), on the manual clock.
class AudioTest : public ::testing::Test {
protected:
    // This has to be set before OpenAL opens a device. The last argument, 0, leaves a driver
    // already chosen in the environment as it is.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 0); }

    // The manual clock comes first, so that the creation time of an asset, from which the sound
    // guard counts, is already on it. There is no Init call here, so the run flag, the settings
    // and the registries are put in place by hand.
    void SetUp() override {
        TimeSource::SetManual(true);
        KE::MessageBox::SetHandler(
            [this](const std::string& title, const std::string& text) { boxes.push_back(title + "|" + text); });
        core = std::make_unique<KE::Core>(0, nullptr);
        core->mRunning = true;
        core->mConfigManager = std::make_unique<KE::ConfigManager>(&core->mLog);
        Set("soundenabled", "1");
        Set("soundvolume", "100");
        Set("musicenabled", "1");
        Set("musicvolume", "80");
        core->mAssetManager = std::make_unique<KE::AssetManager>(core.get());
        boost::filesystem::create_directory("data");
    }

    // The core goes first, while the message handler and the manual clock it worked with are still
    // in place. The handler points into this fixture and is removed next.
    void TearDown() override {
        core.reset();
        KE::MessageBox::SetHandler(nullptr);
        TimeSource::SetManual(false);
    }

    void Set(const std::string& key, const std::string& value) { core->mConfigManager->SetValue(key, value); }
    KE::AssetManager& Assets() { return *core->mAssetManager; }
    // Without the flush, lines still in the stream's buffer would be absent from the file that is
    // read here.
    std::string Log() {
        core->mLog.flush();
        return KETest::ReadFile(dir.File("log.txt"));
    }

    KETest::TempGameDir dir;  // first: the Core writes its log into it
    std::vector<std::string> boxes;
    std::unique_ptr<KE::Core> core;
};

// ---- sounds ----

class SoundTest : public AudioTest {
protected:
    // Two seconds of sound keep the voice playing in real time through all the steps of a test, so
    // a voice that has stopped was stopped by the test.
    void SetUp() override {
        AudioTest::SetUp();
        KETest::WriteSound("data/blip.wav", 2.0, 22050);
        sound = Assets().LoadSound("snd_blip", "data/blip.wav");
        ASSERT_TRUE(sound->IsLoaded());
        ASSERT_NE(sound->GetVoice(), nullptr);
    }
    KE::SoundAsset* sound = nullptr;
};

TEST_F(SoundTest, PlaysCloserThanFiftyMillisecondsAreDropped) {
    struct Step {
        int advanceMs;  // since the previous step (the first: since the asset was made)
        bool stopFirst;
        float percent;
        bool accepted;
    };
    // The times count from the last accepted play. The third step is refused at 30 ms; had it
    // restarted the guard, the fourth would also stand at 30 ms and be refused. It stands at 60
    // and plays. At the end 49 ms are too few, and 1 more makes exactly 50, which is enough.
    const Step steps[] = {
        {30, true, 10, false},                        // within 50 ms of the asset's creation
        {30, true, 20, true},                         // 60 ms after creation
        {30, false, 30, false},                       // 30 ms after the last play, while it still sounds
        {30, false, 40, true},                        // 60 ms: restarts the voice that still plays
        {49, true, 50, false},  {1, true, 60, true},  // exactly 50 whole milliseconds
    };
    float lastVolume = sound->GetVoice()->getVolume();
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        AdvanceMs(step.advanceMs);
        if (step.stopFirst) sound->Stop();
        sound->Play(step.percent, 1.0f);
        // The volume tells whether a play took effect: every step asks for a different percentage,
        // and with the setting at 100 the voice takes just that value. After a refused play it
        // must still have the previous one.
        if (step.accepted) lastVolume = step.percent;
        EXPECT_FLOAT_EQ(sound->GetVoice()->getVolume(), lastVolume);
        // A refused play leaves the voice as it was: still playing from an earlier step, or
        // stopped if this step stopped it first.
        EXPECT_EQ(sound->GetVoice()->getStatus(),
                  step.accepted || !step.stopFirst ? SoundSource::Playing : SoundSource::Stopped);
    }
}

TEST_F(SoundTest, VolumeIsTheShareOfTheClampedSetting) {
    struct Case {
        const char* setting;
        float percent, pitch, volume;
    };
    // The setting is held to 0 to 100 and multiplied by the percentage: 150 counts as 100, -5 as
    // 0, and 50 at 70 percent gives 35. Text that is not a number counts as 0, which is silence.
    const Case cases[] = {
        {"150", 100, 1.0f, 100}, {"-5", 100, 1.0f, 0},   {"50", 70, 1.2f, 35},
        {"80", 50, 0.8f, 40},    {"loud", 100, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        Set("soundvolume", c.setting);
        // More than the 50 ms guard, or the plays after the first would be dropped and keep the
        // old volume.
        AdvanceMs(60);
        sound->Play(c.percent, c.pitch);
        EXPECT_NEAR(sound->GetVoice()->getVolume(), c.volume, 1e-3);
        EXPECT_NEAR(sound->GetVoice()->getPitch(), c.pitch, 1e-5);
        EXPECT_FALSE(sound->GetVoice()->getLoop());
    }
}

TEST_F(SoundTest, SwitchedOffPlaysNothingAndDoesNotArmTheGuard) {
    Set("soundenabled", "0");
    AdvanceMs(60);
    sound->Play(100, 1);
    EXPECT_EQ(sound->GetVoice()->getStatus(), SoundSource::Stopped);
    Set("soundenabled", "1");
    sound->Play(100, 1);  // at once: the refused play above restarted no guard
    EXPECT_EQ(sound->GetVoice()->getStatus(), SoundSource::Playing);
    sound->SetPosition(0.2f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(sound->GetVoice()->getPosition().x, 0.2f);
}

TEST_F(AudioTest, MissingSoundShowsOneBoxQuitsAndStaysRegisteredWithoutAVoice) {
    KE::SoundAsset* sound = Assets().LoadSound("snd_gone", "data/gone.wav");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "File not found|Error! File not found: data/gone.wav");
    EXPECT_EQ(core->ExitCode(), -1);
    EXPECT_FALSE(core->IsRunning());
    EXPECT_EQ(sound->GetVoice(), nullptr);
    EXPECT_EQ(Assets().GetSound("snd_gone"), sound);
    // The failed sound still occupies its id, so this returns the registered object without
    // touching the file. One box in total is the proof.
    EXPECT_EQ(Assets().LoadSound("snd_gone", "data/gone.wav"), sound);  // no second attempt
    EXPECT_EQ(boxes.size(), 1u);
    AdvanceMs(60);
    sound->Play(100, 1);  // tolerated: nothing to play
    sound->Stop();
    sound->SetPosition(1, 0, 0);
    const std::string log = Log();
    EXPECT_NE(log.find("SoundAsset::LoadAsset() Loading asset with filename: data/gone.wav\n"
                       "SoundAsset::LoadAsset() File missing, filename: data/gone.wav\n"
                       "Core::Quit() Quitting with exit code -1\n"),
              std::string::npos);
}

TEST_F(AudioTest, GetSoundOfAnUnknownIdIsSilentlyNull) {
    // Sounds and music differ from textures here: GetTexture with an unknown id shows a box and
    // quits. Callers have to check these two for null themselves.
    EXPECT_EQ(Assets().GetSound("snd_nothing"), nullptr);
    EXPECT_EQ(Assets().GetMusic("music_nothing"), nullptr);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(core->IsRunning());
}

// Giving one file two ids is how a sound can overlap with itself. A play under one id does not
// restart the voice of the other.
TEST_F(AudioTest, OneFileUnderTwoIdsGivesTwoVoices) {
    KETest::WriteSound("data/boom.wav", 0.5);
    KE::SoundAsset* a = Assets().LoadSound("snd_exp1", "data/boom.wav");
    KE::SoundAsset* b = Assets().LoadSound("snd_exp3", "data/boom.wav");
    ASSERT_NE(a, b);
    EXPECT_NE(a->GetVoice(), b->GetVoice());
    EXPECT_NE(a->GetAsset(), b->GetAsset());
}

// ---- music ----

TEST_F(AudioTest, MusicFollowsItsSwitchAndVolume) {
    KETest::WriteSound("data/track.ogg", 20.0);
    KE::MusicAsset* music = Assets().LoadMusic("music_x", "data/track.ogg");
    ASSERT_TRUE(music->IsLoaded());
    Set("musicenabled", "0");
    music->Play(100, 1);
    EXPECT_EQ(music->GetStatus(), SoundSource::Stopped);
    Set("musicenabled", "1");
    music->Play(100, 1);
    EXPECT_EQ(music->GetStatus(), SoundSource::Playing);
    // The setting of 80 times the 100 percent asked for. With 50 percent the same setting gives
    // 40, as checked below.
    EXPECT_NEAR(music->GetAsset()->getVolume(), 80.0f, 1e-3);
    // Changing the volume works whatever the switch says.
    Set("musicenabled", "0");
    music->SetVolume(50);
    EXPECT_NEAR(music->GetAsset()->getVolume(), 40.0f, 1e-3);
    // A second play of a playing track lets it go on from where it is.
    Set("musicenabled", "1");
    // Playing a running sf::Music again would start it from the beginning. An offset of at least 5
    // s after the second Play shows that the call left the stream alone.
    music->GetAsset()->setPlayingOffset(sf::seconds(5));
    music->Play(100, 1);
    EXPECT_GE(music->GetAsset()->getPlayingOffset(), sf::seconds(5));
    music->Stop();
    EXPECT_EQ(music->GetStatus(), SoundSource::Stopped);
}

TEST_F(AudioTest, MissingMusicShowsItsBoxAndQuits) {
    KE::MusicAsset* music = Assets().LoadMusic("music_gone", "data/gone.ogg");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "File not found|Error! File not found: data/gone.ogg");
    EXPECT_EQ(core->ExitCode(), -1);
    EXPECT_NE(Log().find("MusicAsset::LoadAsset() File missing, filename: data/gone.ogg\n"), std::string::npos);
    music->Play(100, 1);
    EXPECT_EQ(music->GetStatus(), SoundSource::Stopped);
    music->Stop();
}

class GameMusicTest : public AudioTest {
protected:
    // The files must exist before Load, which otherwise quits the core; the assertion at the end
    // catches that.
    void SetUp() override {
        AudioTest::SetUp();
        // Long enough never to end by itself while a test runs in real time.
        KETest::WriteSound("data/start.ogg", 30.0);
        KETest::WriteSound("data/loop.ogg", 30.0);
        music = std::make_unique<KE::GameMusic>(core.get());
        music->Load();
        ASSERT_TRUE(core->IsRunning());
    }
    static bool Playing(const KE::MusicAsset* track) { return track->GetStatus() == SoundSource::Playing; }
    std::unique_ptr<KE::GameMusic> music;
};

TEST_F(GameMusicTest, IntroThenLoopStreamsTakeTurns) {
    ASSERT_NE(music->Loop1(), music->Loop2());
    music->UpdateMusic();
    EXPECT_TRUE(Playing(music->Intro()));
    EXPECT_FALSE(music->IsLooping());

    // The loop is due 32120 ms after the intro began. One millisecond earlier nothing may start,
    // and one more sets it off.
    AdvanceMs(32119);
    music->UpdateMusic();
    EXPECT_FALSE(Playing(music->Loop1()));

    AdvanceMs(1);
    music->UpdateMusic();
    EXPECT_TRUE(music->IsLooping());
    EXPECT_TRUE(Playing(music->Loop1()));
    EXPECT_TRUE(Playing(music->Intro()));  // the intro ends by itself
    EXPECT_EQ(music->Which(), 0);

    // Wind the first stream on, so its next start is seen to begin from the beginning.
    music->Loop1()->GetAsset()->setPlayingOffset(sf::seconds(20));
    // From its start, a loop stream has 154960 ms until the other one takes over. Again the last
    // millisecond is tested alone.
    AdvanceMs(154959);
    music->UpdateMusic();
    EXPECT_FALSE(Playing(music->Loop2()));
    AdvanceMs(1);
    music->UpdateMusic();
    EXPECT_TRUE(Playing(music->Loop2()));
    EXPECT_EQ(music->Which(), 1);
    EXPECT_GE(music->Loop1()->GetAsset()->getPlayingOffset(), sf::seconds(20));  // not cut

    // After another full period the turn goes back to the first stream. It was wound on to 20 s,
    // so an offset below 10 s can only mean that it was started afresh.
    AdvanceMs(154960);
    music->UpdateMusic();
    EXPECT_EQ(music->Which(), 0);
    EXPECT_LT(music->Loop1()->GetAsset()->getPlayingOffset(), sf::seconds(10));
    EXPECT_TRUE(Playing(music->Loop1()));
}

TEST_F(GameMusicTest, StopResetsAndTheIntroStartsOverWhenMusicReturns) {
    music->UpdateMusic();
    AdvanceMs(32120);
    music->UpdateMusic();
    ASSERT_TRUE(music->IsLooping());

    music->StopMusic();
    EXPECT_FALSE(music->IsLooping());
    EXPECT_EQ(music->Which(), 0);
    for (const KE::MusicAsset* track : {music->Intro(), music->Loop1(), music->Loop2()}) EXPECT_FALSE(Playing(track));

    Set("musicenabled", "0");
    // Longer than the whole intro. If the time spent with music off still counted, the loop would
    // be due as soon as music came back.
    AdvanceMs(40000);
    music->UpdateMusic();
    for (const KE::MusicAsset* track : {music->Intro(), music->Loop1(), music->Loop2()}) EXPECT_FALSE(Playing(track));

    Set("musicenabled", "1");
    music->UpdateMusic();
    EXPECT_TRUE(Playing(music->Intro()));
    EXPECT_FALSE(Playing(music->Loop1()));
    EXPECT_FALSE(music->IsLooping());
    // The clock restarted with the intro: the loop waits its full 32.12 s again.
    AdvanceMs(32000);
    music->UpdateMusic();
    EXPECT_FALSE(music->IsLooping());
}

TEST_F(GameMusicTest, AllStreamsSilentInTheLoopPhaseStartsTheIntroAgain) {
    music->UpdateMusic();
    AdvanceMs(32120);
    music->UpdateMusic();
    ASSERT_TRUE(music->IsLooping());
    // As if the files had run out: every stream ends without the sequence knowing.
    music->Intro()->GetAsset()->stop();
    music->Loop1()->GetAsset()->stop();
    // One second is far short of the 154960 ms of a loop turn, so the change back to the intro
    // comes from the silence and not from the clock.
    AdvanceMs(1000);
    music->UpdateMusic();
    EXPECT_FALSE(music->IsLooping());
    EXPECT_TRUE(Playing(music->Intro()));
}

TEST_F(GameMusicTest, SetMusicVolumeReachesAllThreeTracks) {
    // No UpdateMusic came before this: the volume reaches tracks that have not been played yet, as
    // 80 * 50 percent = 40.
    music->SetMusicVolume(50);
    for (const KE::MusicAsset* track : {music->Intro(), music->Loop1(), music->Loop2()})
        EXPECT_NEAR(track->GetAsset()->getVolume(), 40.0f, 1e-3);
}

// ---- no sound device ----

class NoDeviceTest : public AudioTest {
protected:
    void SetUp() override {
        // The probe must be in place before the base fixture makes the core and its assets, so
        // that no look for a device goes past it. It counts the looks, and the flag decides what
        // each one finds.
        KE::AudioDevice::SetProbe([this] {
            ++probes;
            return devicePresent;
        });
        AudioTest::SetUp();
    }
    // The probe reads members of this fixture, so it is taken out, but after the base has torn
    // down the core and whatever might still ask for a device.
    void TearDown() override {
        AudioTest::TearDown();
        KE::AudioDevice::SetProbe(nullptr);
    }
    static std::size_t Count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    bool devicePresent = false;
    int probes = 0;
};

TEST_F(NoDeviceTest, NothingIsMadeUntilThePlayerSwitchesSoundBackOn) {
    KETest::WriteSound("data/blip.wav", 1.0);
    KETest::WriteSound("data/start.ogg", 30.0);
    KETest::WriteSound("data/loop.ogg", 30.0);
    KE::SoundAsset* sound = Assets().LoadSound("snd_blip", "data/blip.wav");
    KE::GameMusic music(core.get());
    music.Load();
    ASSERT_TRUE(core->IsRunning());
    // Loaded means here that the file was found good. Without a device there is no voice and no
    // buffer yet, so code that plays a sound has to allow for null even when this is true.
    ASSERT_TRUE(sound->IsLoaded());
    ASSERT_TRUE(music.Intro()->IsLoaded());

    // A menu's and a game's worth of sounds and music: no voice and no stream is ever made.
    for (int step = 0; step < 50; ++step) {
        AdvanceMs(1000);
        sound->Play(100, 1);
        sound->SetPosition(0.5f, 0, 0);
        music.UpdateMusic();
        music.SetMusicVolume(50);
    }
    sound->Stop();
    music.StopMusic();
    EXPECT_EQ(sound->GetVoice(), nullptr);
    EXPECT_EQ(sound->GetAsset(), nullptr);
    EXPECT_EQ(sound->Plays(), 0u);
    for (const KE::MusicAsset* track : {music.Intro(), music.Loop1(), music.Loop2()}) {
        EXPECT_EQ(track->GetAsset(), nullptr);
        EXPECT_EQ(track->GetStatus(), SoundSource::Stopped);
    }
    // The first answer is remembered. Looking again on each play would make it well over fifty
    // probes, with as many log lines.
    EXPECT_EQ(probes, 1);
    EXPECT_EQ(Count(Log(), "AudioDevice::Probe() No sound device"), 1u);

    // A device that turns up is not looked for behind the player's back...
    devicePresent = true;
    AdvanceMs(100);
    sound->Play(100, 1);
    EXPECT_EQ(sound->GetVoice(), nullptr);
    EXPECT_EQ(probes, 1);
    // ...but found once sound is switched on again, and everything plays from then on.
    EXPECT_TRUE(KE::AudioDevice::Retry(core->mLog));
    // The clock has not moved since the refused play above. That play did not arm the guard, or
    // this one would be dropped.
    sound->Play(100, 1);
    ASSERT_NE(sound->GetVoice(), nullptr);
    EXPECT_EQ(sound->GetVoice()->getStatus(), SoundSource::Playing);
    EXPECT_EQ(sound->Plays(), 1u);
    music.UpdateMusic();
    EXPECT_EQ(music.Intro()->GetStatus(), SoundSource::Playing);
    EXPECT_TRUE(KE::AudioDevice::Retry(core->mLog));
    EXPECT_EQ(probes, 2);  // a device once found is not asked for again
    EXPECT_NE(Log().find("AudioDevice::Probe() Sound device opened"), std::string::npos);
}

TEST_F(NoDeviceTest, ARetryThatStillFindsNoDeviceStaysSilent) {
    KETest::WriteSound("data/blip.wav", 1.0);
    KE::SoundAsset* sound = Assets().LoadSound("snd_blip", "data/blip.wav");
    EXPECT_FALSE(KE::AudioDevice::Retry(core->mLog));
    AdvanceMs(100);
    sound->Play(100, 1);
    EXPECT_EQ(sound->GetVoice(), nullptr);
    EXPECT_EQ(probes, 2);
    // Both failed probes leave a line of their own, while the play after them adds neither a probe
    // nor a line.
    EXPECT_EQ(Count(Log(), "AudioDevice::Probe() No sound device"), 2u);
}

TEST_F(NoDeviceTest, FilesAreStillCheckedWithoutADevice) {
    struct Case {
        const char* file;
        const char* contents;  // null: no file at all
        bool music;
    };
    // The two noise files start with the right signature, RIFF or OggS, so it takes more than a
    // look at the first four bytes to refuse them.
    const Case cases[] = {
        {"data/gone.wav", nullptr, false},
        {"data/noise.wav", "RIFF\x13\x37 not a sound at all", false},
        {"data/gone.ogg", nullptr, true},
        {"data/noise.ogg", "OggS but nothing after it", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The stream is a temporary: it closes at the end of this statement, so the bytes are on
        // disk before the load below.
        if (c.contents) std::ofstream(c.file, std::ios::binary) << c.contents;
        // Undoes the quit of the previous case, so that the checks below see this one's own.
        core->mRunning = true;
        core->mExitCode = 0;
        const bool loaded = c.music ? Assets().LoadMusic(c.file, c.file)->IsLoaded()
                                    : Assets().LoadSound(c.file, c.file)->IsLoaded();
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(core->IsRunning());
        EXPECT_EQ(core->ExitCode(), -1);
    }
}

// ---- the playlist player ----

class MusicPlayerTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        for (const char* name : {"a", "b", "c"}) {
            KETest::WriteSound(std::string("data/") + name + ".ogg", 20.0);
            tracks.push_back(Assets().LoadMusic(std::string("music_") + name, std::string("data/") + name + ".ogg"));
        }
        player = std::make_unique<KE::MusicPlayer>(core.get());
    }
    int PlayingCount() const {
        int n = 0;
        for (const KE::MusicAsset* t : tracks) n += t->GetStatus() == SoundSource::Playing;
        return n;
    }
    // Plain pointers into the asset registry, which owns the tracks. They are good for as long as
    // the core is.
    std::vector<KE::MusicAsset*> tracks;
    std::unique_ptr<KE::MusicPlayer> player;
};

TEST_F(MusicPlayerTest, EmptyPlaylistDoesNothing) {
    EXPECT_NE(Log().find("MusicPlayer::Init() MusicPlayer initialized.\n"), std::string::npos);
    for (int i = 0; i < 3; ++i) player->Update();
    EXPECT_EQ(PlayingCount(), 0);
    EXPECT_EQ(player->CurrentIndex(), 0u);
}

TEST_F(MusicPlayerTest, InOrderItMovesOnWhenTheTrackStops) {
    // The unknown id takes up index 2, so playlist index 3 is tracks[2]. An update finds the
    // current track silent and first moves on, then plays, which is why the list begins with its
    // second entry here.
    player->SetPlaylist({"music_a", "music_b", "music_nothing", "music_c"});
    player->Update();  // "a" is not playing: on to the next
    EXPECT_EQ(player->CurrentIndex(), 1u);
    EXPECT_EQ(tracks[1]->GetStatus(), SoundSource::Playing);
    player->Update();
    EXPECT_EQ(player->CurrentIndex(), 1u);  // still playing: stays
    tracks[1]->Stop();
    player->Update();  // an unknown id is passed over on the next update
    EXPECT_EQ(player->CurrentIndex(), 2u);
    player->Update();
    EXPECT_EQ(player->CurrentIndex(), 3u);
    EXPECT_EQ(tracks[2]->GetStatus(), SoundSource::Playing);
    tracks[2]->Stop();
    // Four entries, so 3 + 1 goes back to 0.
    player->Update();  // wraps
    EXPECT_EQ(player->CurrentIndex(), 0u);
    EXPECT_EQ(tracks[0]->GetStatus(), SoundSource::Playing);

    Set("musicenabled", "0");
    tracks[0]->Stop();
    // With music switched off the index must not move, or the player would run through the list in
    // silence, one entry per update.
    player->Update();
    EXPECT_EQ(player->CurrentIndex(), 0u);
    EXPECT_EQ(PlayingCount(), 0);
}

TEST_F(MusicPlayerTest, ShuffleNeverRepeatsTheCurrentTrack) {
    player->SetPlaylist({"music_a", "music_b", "music_c"});
    player->SetShuffle(true);
    // A fixed seed makes the order of the twenty picks the same on every run.
    player->Generator().Seed(7);
    std::uint32_t previous = player->CurrentIndex();
    for (int i = 0; i < 20; ++i) {
        // A playing track would hold the player where it is. Stopping them all forces a new pick
        // and lets the count of one below show that just the picked track started.
        for (KE::MusicAsset* t : tracks) t->Stop();
        player->Update();
        EXPECT_NE(player->CurrentIndex(), previous);
        EXPECT_EQ(PlayingCount(), 1);
        previous = player->CurrentIndex();
    }
    // With one entry the index stays and the track restarts.
    player->SetPlaylist({"music_a"});
    tracks[0]->Stop();
    player->Update();
    EXPECT_EQ(player->CurrentIndex(), 0u);
    EXPECT_EQ(tracks[0]->GetStatus(), SoundSource::Playing);
}

}  // namespace
