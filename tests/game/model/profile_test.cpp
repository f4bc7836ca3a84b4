// The profile: its file form (sections, name and version keys, ranges, defaults, flag texts),
// a full round trip, the progress rules, open levels and the mode change.
#include "profileTestKit.h"

#include "game/rules/gameModes.h"

#include <cstring>
#include <string>

namespace {

// Every stored field set to a value of its own, per mode where the field is per mode.
void FillProfile(cProfile& p)
{
    // Both volumes differ from the defaults, 0.7 and 1.0, so a load that fell back to those would
    // show. The mode is not set here; the caller chooses it before each save.
    p.music = 0.25f;
    p.sound = 0.5f;
    p.isMusic = false;
    p.isSound = true;
    p.tipsOn = false;
    p.cursor = true;
    p.voices = false;
    p.isChooseMode = true;
    for (int i = 0; i < kProfileLevels; ++i)
        p.tips.At(i) = i % 2;
    // Shifted by one against tips, so the two tables are opposite at every index and cannot be
    // taken for each other.
    for (int i = 0; i < kProfileExactTips; ++i)
        p.exacttip.At(i) = (i + 1) % 2;
    for (int m = 0; m < kProfileModes; ++m) {
        // The tens tell the three fields apart and the last digit tells the mode: mode 2 gets 12,
        // 22 and 32.
        p.levelLabel.At(m) = 10 + m;
        p.level.At(m) = 20 + m;
        p.levelMax.At(m) = 30 + m;
        for (int i = 0; i < kProfileLevels; ++i) {
            p.lft.At(m).At(i) = (i + m) % 2;
            p.lw.At(m).At(i) = (i + m) % 3 == 0;
            p.lgms.At(m).At(i) = (i * 7 + m) % 2;
            // The index and the mode are both readable from the value: index 7 in mode 2 gives
            // 702.
            p.sl.At(m).At(i) = i * 100 + m;
            p.lp.At(m).At(i) = (i + m) % 4;
            p.t.At(m).At(i) = 1000 - i - m;
        }
        // This table has one entry more than there are levels, hence the <=. Its values start
        // below zero and turn positive on the way, so the sign is tested too: in mode 0, index 0
        // gives -900 and index 25 gives 25.
        for (int i = 0; i <= kProfileLevels; ++i)
            p.s.At(m).At(i) = i * 37 - 900 + m;
        for (int i = 0; i < Game::kAchievementCount; ++i) {
            p.achievements.At(m).At(i).progress = i * 1000 + m;
            p.achievements.At(m).At(i).order = (i + m) % 7;
        }
        for (int i = 0; i < kProfileCollectionItems; ++i) {
            p.collectionFound.At(m).At(i) = (i + m) % 2;
            p.collectionNew.At(m).At(i) = (i + m) % 2;
        }
    }
}

template <class T, int N>
void ExpectSameTable(const gFixedArray<T, N>& a, const gFixedArray<T, N>& b, const char* what)
{
    // N is deduced from both arguments, so tables of different length do not compile. EXPECT goes
    // on after a difference, which lists all wrong entries in one run.
    for (int i = 0; i < N; ++i)
        EXPECT_EQ(a.At(i), b.At(i)) << what << "[" << i << "]";
}

template <class T, int N>
void ExpectSameModes(const gFixedArray<gFixedArray<T, N>, kProfileModes>& a,
                     const gFixedArray<gFixedArray<T, N>, kProfileModes>& b, const char* what)
{
    for (int m = 0; m < kProfileModes; ++m) {
        // Adds the mode's name to a failure, as the message below knows only the table and the
        // index.
        SCOPED_TRACE(gameModeName(m));
        ExpectSameTable(a.At(m), b.At(m), what);
    }
}

void ExpectSameProfile(const cProfile& a, const cProfile& b)
{
    // Compares memory only, so the caller must have loaded the progress of each mode first; a load
    // of the profile brings in just the stored mode.
    EXPECT_FLOAT_EQ(a.music, b.music);
    EXPECT_FLOAT_EQ(a.sound, b.sound);
    EXPECT_EQ(a.isMusic, b.isMusic);
    EXPECT_EQ(a.isSound, b.isSound);
    EXPECT_EQ(a.tipsOn, b.tipsOn);
    EXPECT_EQ(a.cursor, b.cursor);
    EXPECT_EQ(a.voices, b.voices);
    EXPECT_EQ(a.isChooseMode, b.isChooseMode);
    EXPECT_EQ(a.mode, b.mode);
    ExpectSameTable(a.tips, b.tips, "tips");
    ExpectSameTable(a.exacttip, b.exacttip, "exacttip");
    ExpectSameTable(a.levelLabel, b.levelLabel, "levelLabel");
    ExpectSameTable(a.level, b.level, "level");
    ExpectSameTable(a.levelMax, b.levelMax, "levelMax");
    ExpectSameModes(a.lft, b.lft, "lft");
    ExpectSameModes(a.lw, b.lw, "lw");
    ExpectSameModes(a.lgms, b.lgms, "lgms");
    ExpectSameModes(a.s, b.s, "s");
    ExpectSameModes(a.sl, b.sl, "sl");
    ExpectSameModes(a.lp, b.lp, "lp");
    ExpectSameModes(a.t, b.t, "t");
    ExpectSameModes(a.collectionFound, b.collectionFound, "collectionFound");
    ExpectSameModes(a.collectionNew, b.collectionNew, "collectionNew");
    for (int m = 0; m < kProfileModes; ++m)
        for (int i = 0; i < Game::kAchievementCount; ++i) {
            // Achievements are structs, so their two numbers are compared one by one instead of
            // through ExpectSameModes.
            EXPECT_EQ(a.achievements.At(m).At(i).progress, b.achievements.At(m).At(i).progress)
                << "mode " << m << " achievement " << i;
            EXPECT_EQ(a.achievements.At(m).At(i).order, b.achievements.At(m).At(i).order)
                << "mode " << m << " achievement " << i;
        }
}

} // namespace

TEST_F(ProfileTest, NewPlayersFirstSaveWritesNameAndVersionKeys)
{
    ASSERT_TRUE(gPlayerList.AddPlayer(u"Ann"));
    gPlayerList.SelectPlayer(0);
    gPlayerList.Save();

    // main_name is the one key here without a prefix and repeats the section's name. The others
    // begin with that name, as in Ann_Normal_level inside [Ann_Normal].
    EXPECT_EQ(Saved("Ann", "main_name"), "Ann");
    EXPECT_EQ(Saved("Ann", "Ann_version"), "0");
    EXPECT_EQ(Saved("Ann_Normal", "main_name"), "Ann_Normal");
    EXPECT_EQ(Saved("Ann_Normal", "Ann_Normal_version"), "0");
    EXPECT_EQ(Saved("Ann_Normal", "Ann_Normal_level"), "1");

    iniFreeAll();
    // The list is kept in a file apart from the profiles. The defaults passed here differ from the
    // expected values, so a missing key fails the test. Ann is player1 but current 0, as the keys
    // count from 1 and the index from 0.
    EXPECT_EQ(iniGetInt(profileGetUserPath(), "Players", "release", 0), 1);
    EXPECT_EQ(iniGetInt(profileGetUserPath(), "Players", "amount", 0), 1);
    EXPECT_STREQ(iniGetString(profileGetUserPath(), "Players", "player1", ""), "Ann");
    EXPECT_EQ(iniGetInt(profileGetUserPath(), "Players", "current", -1), 0);
}

TEST_F(ProfileTest, EveryFieldOfEveryModeRoundTrips)
{
    cProfile saved;
    saved.SetName("Ann");
    // Needed even without a file: a profile that was never loaded is not saved.
    saved.ProfileLoad(0);
    FillProfile(saved);
    for (int m : {0, 2, 1}) {   // Multiclick last: the stored mode
        // Assigned directly, because SetMode would load the new mode's progress over the values
        // just filled in. A save writes the progress of the current mode only, so it takes one
        // save for each of the three.
        saved.mode = m;
        saved.SaveProfile(0);
    }
    iniFreeAll();

    // Brings in the settings and the progress of mode 1, the stored one; the other two modes are
    // loaded by hand below.
    auto loaded = Loaded("Ann");
    loaded->LoadModeProgress(0);
    loaded->LoadModeProgress(2);
    ExpectSameProfile(saved, *loaded);
}

TEST_F(ProfileTest, FlagTextSetsOnlyTheLevelsItCovers)
{
    work.Write("user/profile.ini", "[Ann_Normal]\nAnn_Normal_lft=1101\n");
    cProfile p;
    p.SetName("Ann");
    for (int i = 0; i < kProfileLevels; ++i)
        p.lft.At(0).At(i) = i % 2;   // level 3 starts set, level 4 clear
    p.LoadModeProgress(0);
    // The text has one character for each level from the first: 1, 1, 0, 1 for indexes 0 to 3.
    EXPECT_EQ(p.lft.At(0).At(0), 1);
    EXPECT_EQ(p.lft.At(0).At(1), 1);
    EXPECT_EQ(p.lft.At(0).At(2), 0);
    EXPECT_EQ(p.lft.At(0).At(3), 1);
    // The text has no character for these, so the alternating start values must survive: index 5
    // stays 1 and is not cleared.
    for (int i = 4; i < kProfileLevels; ++i)
        EXPECT_EQ(p.lft.At(0).At(i), i % 2) << "level " << i + 1 << " as it was";
}

TEST_F(ProfileTest, ValuesOutOfRangeMissingOrEmptyLoadTheDefaults)
{
    // Several values sit right at a limit: 60000002 is refused and 60000001 taken, level 51 is one
    // too high and label 0 one too low. The numbers in the keys do not all count alike: lp2, sl2
    // and collection2 mean index 1, while achiv3_v means index 3.
    work.Write("user/profile.ini",
               "[Ann]\nAnn_music=1.5\nAnn_isSound=2\nAnn_cursor=300\nAnn_voices=0\n"
               "Ann_mode=4\nAnn_tips=\n"
               "[Ann_Normal]\nAnn_Normal_achiv3_v=60000002\nAnn_Normal_achiv4_v=60000001\n"
               "Ann_Normal_level=51\nAnn_Normal_levelLabel=0\nAnn_Normal_levelMax=\n"
               "Ann_Normal_lp2=1048576\nAnn_Normal_sl2=-1048575\nAnn_Normal_collection2=7\n");
    cProfile p;
    p.SetName("Ann");
    // The fields start away from their defaults, so the load has to write each default and cannot
    // pass by leaving a field alone: level goes from 9 to 1.
    p.music = 0.3f;
    p.sound = 0.2f;
    p.isSound = false;
    p.tipsOn = false;
    p.cursor = false;
    p.level.At(0) = 9;
    p.levelLabel.At(0) = 9;
    p.levelMax.At(0) = 9;
    p.lp.At(0).At(1) = 3;
    p.achievements.At(0).At(3).progress = 5;
    p.ProfileLoad(0);

    EXPECT_FLOAT_EQ(p.music, 0.7f) << "1.5 is out of range";
    EXPECT_FLOAT_EQ(p.sound, 1.0f) << "missing";
    EXPECT_TRUE(p.isSound) << "2 is out of range";
    EXPECT_TRUE(p.cursor) << "300 is out of range";
    EXPECT_FALSE(p.voices);
    EXPECT_TRUE(p.tipsOn) << "empty";
    EXPECT_EQ(p.mode, 0) << "4 is out of range";
    EXPECT_EQ(p.level.At(0), 1);
    EXPECT_EQ(p.levelLabel.At(0), 1);
    EXPECT_EQ(p.levelMax.At(0), 1);
    EXPECT_EQ(p.lp.At(0).At(1), 0);
    EXPECT_EQ(p.sl.At(0).At(1), -1048575);
    EXPECT_EQ(p.achievements.At(0).At(3).progress, 0);
    EXPECT_EQ(p.achievements.At(0).At(4).progress, 60000001);
    // Both marks of the item come from the single key collection2.
    EXPECT_TRUE(p.collectionFound.At(0).At(1));
    EXPECT_TRUE(p.collectionNew.At(0).At(1));
}

// A volume that is not a number is in no range: the default, as for one out of range.
TEST_F(ProfileTest, VolumesThatAreNotNumbersLoadTheDefaults)
{
    // A NaN compares false with everything, so a check for "below the minimum or above the
    // maximum" would let it through as a volume.
    for (const char* text : {"nan", "-nan", "NaN(1)"}) {
        SCOPED_TRACE(text);
        work.Write("user/profile.ini", std::string("[Ann]\nAnn_music=") + text +
                                           "\nAnn_sound=" + text + "\n");
        // Each round writes the same path, so the text cached in the round before must go.
        iniFreeAll();
        cProfile p;
        p.SetName("Ann");
        p.ProfileLoad(0);
        EXPECT_FLOAT_EQ(p.music, 0.7f);
        EXPECT_FLOAT_EQ(p.sound, 1.0f);
    }
}

TEST_F(ProfileTest, SectionOfAnotherVersionIsWipedAndRewritten)
{
    // The version is checked for each section. [Ann] says 3 and is wiped; [Ann_Normal] has no
    // version key, which counts as 0, and keeps its level.
    work.Write("user/profile.ini", "[Ann]\nAnn_version=3\nAnn_music=0.2\nAnn_tips5=1\n"
                                   "[Ann_Normal]\nAnn_Normal_level=7\n");
    auto p = Loaded("Ann");
    EXPECT_FLOAT_EQ(p->music, 0.7f);
    EXPECT_EQ(p->tips.At(4), 0);
    EXPECT_EQ(p->level.At(0), 7) << "the mode section had version 0";
    // Nothing has been saved by hand yet: the load itself has already put the emptied section with
    // its new version on the disk.
    EXPECT_EQ(Saved("Ann", "Ann_version"), "0");
    EXPECT_EQ(Saved("Ann", "Ann_music"), "");

    p->SaveProfile(1);
    // The default now in memory goes to the file, written with six decimals.
    EXPECT_EQ(Saved("Ann", "Ann_music"), "0.700000");
    EXPECT_EQ(Saved("Ann", "main_name"), "Ann");
}

TEST_F(ProfileTest, ProfileNeverLoadedIsNeverSaved)
{
    cProfile p;
    // A name alone is not enough to save; the load is missing.
    p.SetName("Ann");
    p.SaveProfile(0);
    EXPECT_EQ(Saved("Ann", "main_name"), "");
    // The opposite case: loaded, but without a name to build sections from. As neither profile may
    // write, the file must not exist at the end.
    cProfile nameless;
    nameless.ProfileLoad(0);
    nameless.SaveProfile(0);
    EXPECT_FALSE(work.Exists("user/profile.ini"));
}

TEST_F(ProfileTest, WinningALevelMovesToTheNext)
{
    // In the last row an old level is won again: the level moves from 3 to 4, but the label goes
    // from 12 to 13 and levelMax follows the label. At the top the level and the label each stop
    // at 50 on their own.
    const struct {
        int level, label, levelMax;
        int nextLevel, nextLabel, nextMax;
    } cases[] = {
        {10, 10, 10, 11, 11, 11},
        {45, 45, 45, 46, 46, 45},   // levelMax follows only up to 45
        {49, 49, 45, 50, 50, 45},
        {50, 49, 45, 50, 50, 45},   // no level 51
        {50, 50, 45, 50, 50, 45},   // the last label: only the win is kept
        {3, 12, 12, 4, 13, 13},     // the label counts on from its own value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " label " + std::to_string(c.label));
        cProfile p;
        // Set directly, since the setters also change other fields, such as levelMax.
        p.level.At(0) = c.level;
        p.levelLabel.At(0) = c.label;
        p.levelMax.At(0) = c.levelMax;
        p.CompleteLevel(c.level);
        // Levels count from 1 and the tables from 0.
        EXPECT_EQ(p.lw.At(0).At(c.level - 1), 1);
        EXPECT_EQ(p.level.At(0), c.nextLevel);
        EXPECT_EQ(p.levelLabel.At(0), c.nextLabel);
        EXPECT_EQ(p.levelMax.At(0), c.nextMax);
        EXPECT_EQ(p.lft.At(0).At(c.nextLevel - 1), 0) << "made current without the mark";
        EXPECT_EQ(p.level.At(1), 1) << "other modes untouched";
    }
}

TEST_F(ProfileTest, MarkedLevelAndLabelArePlayed)
{
    cProfile p;
    p.mode = 2;
    // The second argument is the mark: with true the level is also noted in lft and in
    // playedLevel.
    p.SetCurrentLevel(7, true);
    p.SetLevelLabel(8, true);
    EXPECT_EQ(p.level.At(2), 7);
    EXPECT_EQ(p.lft.At(2).At(6), 1);
    EXPECT_EQ(p.playedLevel.At(2), 7);
    EXPECT_EQ(p.playedLabel.At(2), 8);
    // Nobody set levelMax: the label 8 raised it, past the current level 7.
    EXPECT_EQ(p.levelMax.At(2), 8);
    p.SetLevelLabel(51, true);
    EXPECT_EQ(p.levelLabel.At(2), 8) << "a label above 50 changes nothing";
    // Without the mark only the current level moves, so the played one stays at 7.
    p.SetCurrentLevel(12, false);
    EXPECT_EQ(p.lft.At(2).At(11), 0);
    EXPECT_EQ(p.playedLevel.At(2), 7);
    p.SetLevelStars(7, 2);
    p.SetLevelStars(7, 1);
    EXPECT_EQ(p.lp.At(2).At(6), 2) << "the best stars stay";
    p.mode = 3;
    // Mode 3 stands for no mode and has no tables, and both level numbers lie outside 1 to 50. The
    // total is 0 although mode 2 holds 2 stars, as it counts the current mode only.
    p.SetCurrentLevel(60, true);   // outside every table: nothing real changes
    p.CompleteLevel(0);
    EXPECT_EQ(p.GetTotalStars(), 0);
}

TEST_F(ProfileTest, BonusLevelsOpenWithStars)
{
    // Each bonus level is tried one star below its threshold and exactly on it: 30, 60, 90, 120
    // and 147. Level 51 lies past the tables and counts as open, so it is not put to
    // IsBonusLevelUnlocked.
    const struct {
        int stars, level;
        bool open;
    } cases[] = {{29, 46, false}, {30, 46, true},  {59, 47, false}, {60, 47, true},
                 {89, 48, false}, {90, 48, true},  {119, 49, false}, {120, 49, true},
                 {146, 50, false}, {147, 50, true}, {0, 51, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stars " + std::to_string(c.stars) + " level " + std::to_string(c.level));
        cProfile p;
        // Deals the stars out three to a level and puts the rest on the next: 29 gives nine levels
        // with 3 and one with 2, and 147 takes 49 full levels.
        for (int left = c.stars, i = 0; left > 0; ++i, left -= 3)
            p.lp.At(0).At(i) = left < 3 ? left : 3;
        ASSERT_EQ(p.GetTotalStars(), c.stars);
        EXPECT_EQ(p.IsLevelOpen(c.level), c.open);
        if (c.level <= kProfileLevels) {
            EXPECT_EQ(p.IsBonusLevelUnlocked(c.level), c.open);
        }
    }
}

TEST_F(ProfileTest, OrdinaryLevelsOpenUpToLevelMax)
{
    cProfile p;
    p.levelMax.At(0) = 11;
    p.sl.At(0).At(3) = 500;
    p.sl.At(0).At(9) = 700;
    // levelMax itself is still open; the first closed level is the one after it.
    EXPECT_TRUE(p.IsLevelOpen(11));
    EXPECT_FALSE(p.IsLevelOpen(12));
    EXPECT_EQ(p.GetTotalScore(), 1200);
    p.mode = 3;
    EXPECT_FALSE(p.IsLevelOpen(1)) << "no mode chosen";

    // The mode is still 3 here, so the switch opens levels even when no mode is chosen.
    SetSwitches("Game_Open_All_Levels=1\n");
    EXPECT_TRUE(p.IsLevelOpen(12));
    EXPECT_TRUE(p.IsLevelOpen(50));
    p.mode = 0;
    // With the switch on, this raises levelMax in every mode, not just the current one.
    p.ApplySettings();
    for (int m = 0; m < kProfileModes; ++m)
        EXPECT_EQ(p.levelMax.At(m), 50);
}

TEST_F(ProfileTest, ModeChangeSavesTheOldProgressAndLoadsTheNew)
{
    work.Write("user/profile.ini", "[Ann_Multiclick]\nAnn_Multiclick_level=12\n");
    auto p = Loaded("Ann");
    // Only in memory, so that its later appearance in the file shows which call saved it.
    p->SetCurrentLevel(7, false);

    // Choosing the mode that is already set only records that a choice was made and saves the
    // settings; level 7 is not written yet.
    p->SetMode(0);   // the first choice, no change of mode
    EXPECT_TRUE(p->isChooseMode);
    EXPECT_EQ(Saved("Ann", "Ann_isChooseMode"), "1");
    EXPECT_EQ(Saved("Ann_Normal", "Ann_Normal_level"), "") << "the settings only";

    p->SetMode(1);
    EXPECT_EQ(p->mode, 1);
    EXPECT_EQ(Saved("Ann_Normal", "Ann_Normal_level"), "7");
    // The old state is saved before the switch, so the file still names mode 0 while memory is
    // already in mode 1.
    EXPECT_EQ(Saved("Ann", "Ann_mode"), "0") << "saved before the change";
    EXPECT_EQ(p->level.At(1), 12);
    EXPECT_EQ(p->GetCurrentLevel(), 12);

    p->SetMode(3);
    EXPECT_EQ(Saved("Ann", "Ann_mode"), "1");
    // The file now holds another level for mode 1 than memory does, and the cache is dropped so
    // that the load really meets it.
    work.Write("user/profile.ini", work.Read("user/profile.ini") +
                                       "[Ann_Multiclick]\nAnn_Multiclick_level=30\n");
    iniFreeAll();
    p->ProfileLoad(2);
    EXPECT_EQ(p->level.At(1), 12) << "mode 3 reads no progress";
    p->SaveProfile(2);
    EXPECT_EQ(Saved("Ann", "Ann_mode"), "3");
    char sections[4096];
    // The buffer receives the names one after another, each ended by a zero, with an empty name at
    // the end; that is why the loop steps by the length plus 1.
    iniListSections(profileGetPlayersPath(), sections, sizeof(sections));
    // Progress sections are named after the player, an underscore and the mode, so one written for
    // a mode without a name would be called "Ann_".
    for (const char* name = sections; *name; name += std::strlen(name) + 1)
        EXPECT_STRNE(name, "Ann_") << "mode 3 writes no progress";
}

TEST_F(ProfileTest, SoundAndMusicSwitches)
{
    cProfile p;
    p.SetSoundVolume(0.4f);
    // Switching off sets the volume to 0 and forgets the old one, so switching on again can only
    // give the full 1.0.
    p.SetSoundOn(false);
    EXPECT_FLOAT_EQ(p.sound, 0.0f);
    p.SetSoundOn(true);
    EXPECT_FLOAT_EQ(p.sound, 1.0f) << "not the previous 0.4";
    p.SetSoundVolume(0.3f);
    // No change of state, so the volume just set must not jump to 1.0.
    p.SetSoundOn(true);
    EXPECT_FLOAT_EQ(p.sound, 0.3f) << "already on";

    p.SetMusicOn(false);
    EXPECT_FALSE(p.isMusic);
    p.SetMusicOn(true);
    // Music comes back at its own default, 0.7, not at full volume.
    EXPECT_FLOAT_EQ(p.music, 0.7f);

    // Builds a state the setters do not leave behind: switched off, yet with a volume.
    // ApplySettings brings the two into line and leaves the music, which is on, alone.
    p.isSound = false;
    p.sound = 0.6f;
    p.ApplySettings();
    EXPECT_FLOAT_EQ(p.sound, 0.0f) << "a kind switched off keeps volume 0";
    EXPECT_FLOAT_EQ(p.music, 0.7f);
}

TEST_F(ProfileTest, CursorChoiceReachesTheGameCursor)
{
    // Static for the lambda, which captures nothing, and reset below for a repeated run.
    static int calls;
    static bool last;
    calls = 0;
    gameSetProfileCursorHook([](bool on) {
        ++calls;
        last = on;
    });
    cProfile p;
    p.SetCursor(true);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(last);
    // Writing the field does not call the hook, so the second call can only come from
    // ApplySettings.
    p.cursor = false;
    p.ApplySettings();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(last);
}

TEST_F(ProfileTest, CollectionItems)
{
    cProfile p;
    p.mode = 1;
    p.MarkCollectionItem(4);
    EXPECT_TRUE(p.HasCollectionItem(4));
    // Items count from 0, unlike levels: item 4 is at index 4. Marking sets the found and the new
    // mark together.
    EXPECT_TRUE(p.collectionNew.At(1).At(4));
    EXPECT_FALSE(p.HasCollectionItem(3));
    // Marking an item the collection does not have is ignored, and asking for it answers false.
    p.MarkCollectionItem(9);
    EXPECT_FALSE(p.HasCollectionItem(9));
    p.mode = 0;
    EXPECT_FALSE(p.HasCollectionItem(4)) << "per mode";
}
