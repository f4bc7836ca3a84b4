// demodata snd: the files it writes read back through the engine's sound readers, and the
// demo sounds the build makes play through the sound library.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/sound/CFileOGG.h"
#include "engine/sound/CFileWAV.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndDevice.h"
#include "support/tempWorkFolder.h"
#include "tools/demodata/sndDescription.h"

namespace {

namespace fs = std::filesystem;

// Sound descriptions are turned into files in a work folder and opened again by relative name,
// first with the WAV and OGG readers, then with sndPlay, and last through names that scripts
// define. demoSounds supplies the text for the two library tests. These pick the pull driver
// before sndInit and, after sndDone, select the SDL driver again. The fixture destroys the
// singletons after each test.
std::string demoSounds()
{
    std::ifstream in(fs::path(BRASK_FIXTURES).parent_path().parent_path() / "tools" / "demo-src" /
                     "snd" / "sounds.txt");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class DemodataSnd : public ::testing::Test {
protected:
    // gtest calls this before the fixture's members are destroyed, so the singletons go while the
    // work folder still exists. It also runs when an ASSERT has ended the test early.
    void TearDown() override { appDestroySingletons(); }
    TempWorkFolder folder; // the output root and the game folder
};

TEST_F(DemodataSnd, WritesWhatTheReadersRead)
{
    // The numbers after a file name are sample rate, channels and seconds. The two sounds differ
    // in all three and in file type.
    const std::string text = "sound a.wav 22050 1 0.5\n"
                             "tone 0 0.5 440 0.5\n"
                             "sound b.ogg 44100 2 1\n"
                             "# a comment\n"
                             "melody 0 0.25 0.3 2 C4 - E4 G4\n"
                             "noise 0 1 0.1 3\n";
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(sndMakeAll(text, folder.Path().string(), written, error)) << error;
    EXPECT_EQ(written.size(), 2u);

    CFileWAV wav;
    ASSERT_EQ(wav.Open("a.wav"), 0);
    EXPECT_EQ(wav.GetFormat().samplesPerSec, 22050u);
    EXPECT_EQ(wav.GetFormat().channels, 1);
    EXPECT_EQ(wav.GetDataSize(), 22050u); // 0.5 s of 16-bit mono
    // Half a second at 22050 samples per second is 11025 samples; Read below is given the same
    // amount in bytes, 22050.
    std::vector<int16_t> samples(11025);
    wav.Read(samples.data(), 22050, false);
    int16_t peak = 0;
    for (int16_t s : samples)
        peak = std::max<int16_t>(peak, s);
    // Amplitude 0.5 of the 16-bit maximum 32767 is about 16383. A 440 Hz tone has some 50 samples
    // per period, so one of them falls close to the crest but need not hit it, hence the
    // tolerance.
    EXPECT_NEAR(peak, 16383, 200);

    CFileOGG ogg;
    ASSERT_EQ(ogg.Open("b.ogg"), 0);
    EXPECT_EQ(ogg.GetFormat().channels, 2);
    // 44100 samples x 2 channels x 2 bytes is 176400 bytes per second.
    EXPECT_EQ(ogg.GetFormat().avgBytesPerSec, 176400u);
    // The sound lasts one second, so its size equals the byte rate: this is the size of the
    // decoded samples, not of the compressed file.
    EXPECT_EQ(ogg.GetDataSize(), 176400u);
}

TEST_F(DemodataSnd, RefusesBadDescriptions)
{
    const char* bad[] = {
        "tone 0 1 440 0.5\n",                         // before any sound
        "sound a.wav 22050 3 1\n",                    // three channels
        "sound a.wav 22050 1 1\ntone 0 1 440\n",      // missing amplitude
        "sound a.wav 22050 1 1\nmelody 0 1 1 1 H4\n", // not a note
        "sound a.mp3 22050 1 1\n",                    // unknown file type
        "sound a.wav 22050 1 1\nbuzz 0 1\n",          // unknown part
    };
    // The error string is new in each pass, so a message from an earlier case can't satisfy the
    // check for a later one.
    for (const char* text : bad) {
        std::vector<std::string> written;
        std::string error;
        EXPECT_FALSE(sndMakeAll(text, folder.Path().string(), written, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST_F(DemodataSnd, DemoSoundsPlayThroughTheLibrary)
{
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(sndMakeAll(demoSounds(), folder.Path().string(), written, error)) << error;
    // With this driver the test fetches the output itself through Render.
    sndSetDriver(SND_DRIVER_PULL, false);
    sndInit();
    const char* effects[] = {"click", "chime", "thud", "fanfare", "hammer", "pick", "birds"};
    for (const char* name : effects) {
        const std::string file = std::string("data/snd/fx/") + name + ".wav";
        sSound* s = sndPlay(file.c_str(), SND_KIND_SOUND);
        ASSERT_NE(s, nullptr) << file;
        EXPECT_TRUE(sndIsPlaying(s)) << file;
        // A null reader is how a sound held whole in memory is told from a streamed one, which
        // keeps its reader for further data.
        EXPECT_EQ(s->Current()->reader, nullptr) << file << " plays from a static buffer";
    }
    sSound* rain = sndPlay("data/snd/fx/rain_loop.wav", SND_KIND_SOUND);
    ASSERT_NE(rain, nullptr);
    EXPECT_NE(rain->Current()->reader, nullptr); // longer than 1 MB: streamed
    EXPECT_EQ(rain->Current()->reader->GetFormat().channels, 2);
    for (const char* name : {"menu", "level", "win"}) {
        const std::string file = std::string("data/snd/music/") + name + ".ogg";
        sSound* m = sndPlay(file.c_str(), SND_KIND_MUSIC);
        ASSERT_NE(m, nullptr) << file;
        EXPECT_TRUE(sndIsPlaying(m)) << file;
        EXPECT_EQ(m->Current()->reader->GetFormat().samplesPerSec, 44100u) << file;
    }
    // Render is given the length in frames, while the buffer holds both channels: 4410 frames need
    // 8820 samples.
    std::vector<int16_t> out(2 * 4410);
    ASSERT_EQ(sndGetDevice()->Render(out.data(), 4410), SND_OK);
    // The buffer starts out as zeros, so this fails both when Render writes silence and when it
    // writes nothing. One sample other than zero is enough to pass.
    EXPECT_NE(std::count(out.begin(), out.end(), 0), ptrdiff_t(out.size()));
    // The library is shut down before the driver is changed. The driver choice isn't part of the
    // fixture, so it is set back here for tests that run later in the same process.
    sndDone();
    sndSetDriver(SND_DRIVER_SDL, true);
}

// The demo sounds scripts name sounds that all load from the demo files.
TEST_F(DemodataSnd, DemoScriptsLoadTheirSounds)
{
    std::vector<std::string> written;
    std::string error;
    // This has to come before the scripts are copied: it creates the data/snd folders, and
    // copy_file makes no folders itself.
    ASSERT_TRUE(sndMakeAll(demoSounds(), folder.Path().string(), written, error)) << error;
    const fs::path repo = fs::path(BRASK_FIXTURES).parent_path().parent_path();
    // Scripts keep their relative paths, so the names by which they are loaded below resolve
    // inside the work folder.
    for (const char* script :
         {"data/snd/sounds.ini", "data/snd/music.ini", "data/snd/logosounds.ini",
          "data/snd/gamesounds.ini", "data/sound.ini"})
        fs::copy_file(repo / script, folder.Path() / script, fs::copy_options::overwrite_existing);
    sndSetDriver(SND_DRIVER_PULL, false);
    sndInit();
    // Two names differ in case from the copies made above, logoSounds.ini from logosounds.ini and
    // gameSounds.ini from gamesounds.ini. On a case-sensitive disk they load only if the lookup
    // ignores case.
    for (const char* script : {"data/snd/sounds.ini", "data/snd/logoSounds.ini",
                               "data/snd/gameSounds.ini", "data/sound.ini"})
        sndLoadScript(script);
    const char* names[] = {"menu_click",
                           "GameTimeBarFill",
                           "BonusActivate",
                           "BonusAvailable",
                           "StatisticsCount",
                           "StatisticsSeal",
                           "AchievementGet",
                           "ShowQuest",
                           "WorkerJoy",
                           "FireWorksBoom",
                           "LogoJingle",
                           "TaskCompleted",
                           "AllTasksCompleted",
                           "HurryUp",
                           "3StarsLost",
                           "2StarsLost",
                           "GameOver",
                           "GameOverVoice",
                           "LevelWin",
                           "ObjectUpgraded",
                           "ActionComplete",
                           "ObjectPlanUpgrade",
                           "ObjectBroken",
                           "ForestReborn",
                           "ForestDead",
                           "TotemDestroyed",
                           "BonusPlacedInBonusPlace",
                           "WorkerOut",
                           "LevelStart",
                           "PickGold",
                           "PickBonus",
                           "TimeBarFreeze",
                           "TimeBarIceBreak",
                           "BerryGrow",
                           "Rain",
                           "TurnTorch",
                           "Hammer",
                           "Refuse",
                           "DoorClose",
                           "Dig",
                           "Pick",
                           "WorkerYes",
                           "Birds",
                           "Owl"};
    for (const char* name : names) {
        sSound* s = sndFindSound(name);
        ASSERT_NE(s, nullptr) << name;
        // Variants are checked one by one, so a file that fails to load can't hide behind another
        // variant of the same sound.
        for (int i = 0; i < s->VariantCount(); ++i)
            EXPECT_NE(s->variants[i].buffer, nullptr) << name << " variant " << i;
    }
    // Rain and FireWorksBoom are both in the list above, so they are known to be found and the
    // pointers can be used without a new check.
    EXPECT_TRUE(sndFindSound("Rain")->flags & SND_FLAG_LOOP);
    EXPECT_EQ(sndFindSound("FireWorksBoom")->VariantCount(), 2);
    // 0.6 has no exact binary form, so the comparison allows for a tiny rounding difference.
    EXPECT_FLOAT_EQ(iniGetFloat("data/snd/sounds.ini", "main", "defaultMusicVolume", 0), 0.6f);
    for (const char* track : {"menu", "globalmap", "OnLevelDone", "OnGameWin", "musicWitch",
                              "music1", "music2", "music3", "music4", "music5", "music6"}) {
        // What sndGetMusic returns is given back with sndFreeSound in the same pass; the sounds
        // from sndFindSound above are only looked at and not freed.
        sSound* m = sndGetMusic(track);
        ASSERT_NE(m, nullptr) << track;
        EXPECT_EQ(m->Kind(), SND_KIND_MUSIC) << track;
        EXPECT_NE(m->Current()->reader, nullptr) << track << " streams";
        sndFreeSound(m);
    }
    sndDone();
    sndSetDriver(SND_DRIVER_SDL, true);
    iniFreeAll();
}

} // namespace
