// The profile in "profile.ini": its sections, keys, ranges and defaults.
#include "game/model/cProfile.h"

#include "core/util/cProfiler.h"
#include "core/util/profileVersion.h"
#include "engine/base/strText.h"
#include "engine/config/settings.h"
#include "game/rules/gameModes.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kProfilerLoad = "ProfileLoad";
constexpr const char* kProfilerSave = "SaveProfile";
constexpr int kProfileIntLimit = 1048575;
constexpr int kProfileFlagLimit = 255;
constexpr int kAchievementProgressMax = 60000001;

// A mode section's name: the player's name, "_" and the mode's name.
struct sModeSection {
    // Owns the characters that the callers' section pointers refer to, so the struct must outlive
    // every use of text.c_str().
    gFixedString<64> text;
    sModeSection(const char* player, int modeIndex)
    {
        text.Format("%s_%s", player, gameModeName(modeIndex));
    }
};

// A numbered key ("lp7", "achiv3_v").
struct sNumberedKey {
    char text[32];
    sNumberedKey(const char* stem, int number, const char* suffix = "")
    {
        // Stem achiv, number 3 and suffix _v give achiv3_v. The text lives only as long as the
        // struct, so a temporary serves just for the call it is passed to.
        strPrintf(text, sizeof(text), "%s%d%s", stem, number, suffix);
    }
};

// Must pass before modeIndex is cast to unsigned and used as an array index: -1 would become a
// huge index.
bool validMode(int modeIndex)
{
    return modeIndex >= 0 && modeIndex < kProfileModes;
}

int profileReadInt(const char* section, const char* key, int min, int max, int def)
{
    // Starts at the default so that the result is defined even if the read leaves the value alone.
    int value = def;
    profileGetPlayerInt(section, key, &value, min, max, def);
    return value;
}

bool profileReadBool(const char* section, const char* key, int min, int max, bool def)
{
    // Any value other than 0 counts as true, so a stored -1 or 2 within the range reads as set.
    return profileReadInt(section, key, min, max, def ? 1 : 0) != 0;
}

// Up to 50 characters "0"/"1", level 1 first: "1" sets a flag, any other character clears
// it; flags past a shorter text stay as they are.
template <class Flag>
void profileReadFlags(const char* section, const char* key,
                      gFixedArray<Flag, kProfileLevels>& flags)
{
    char text[kProfileLevels + 1];
    // Empties the text before the read, so that a read that writes nothing changes no flag.
    text[0] = 0;
    profileGetPlayerString(section, key, text, sizeof(text));
    // Stops at the end of the text: 101 sets levels 1 and 3, clears level 2 and leaves level 4 and
    // up untouched.
    for (int i = 0; i < kProfileLevels && text[i]; ++i)
        flags.At(i) = text[i] == '1' ? 1 : 0;
}

template <class Flag>
void profileWriteFlags(const char* section, const char* key,
                       const gFixedArray<Flag, kProfileLevels>& flags)
{
    char text[kProfileLevels + 1];
    for (int i = 0; i < kProfileLevels; ++i)
        text[i] = flags.At(i) ? '1' : '0';
    text[kProfileLevels] = 0;
    profileSetPlayerString(section, key, text, false);
}

template <int N>
void profileReadValues(const char* section, const char* stem, gFixedArray<int32_t, N>& values)
{
    // Keys count from 1 while the array counts from 0: for the stem lp, values.At(0) is read from
    // lp1.
    for (int i = 0; i < N; ++i)
        values.At(i) = profileReadInt(section, sNumberedKey(stem, i + 1).text, -kProfileIntLimit,
                                      kProfileIntLimit, 0);
}

template <int N>
void profileWriteValues(const char* section, const char* stem,
                        const gFixedArray<int32_t, N>& values)
{
    for (int i = 0; i < N; ++i)
        profileSetPlayerInt(section, sNumberedKey(stem, i + 1).text, values.At(i), false);
}

// The mode sections read or written since the sitting began.
std::vector<std::string>& sittingSections()
{
    static std::vector<std::string> sections;
    return sections;
}

// Notes the mode section as one of this sitting; false when it was already.
bool noteSittingSection(const char* section)
{
    std::vector<std::string>& noted = sittingSections();
    // Names are compared without regard to case, so two spellings of a player's name that differ
    // only in case count as one section.
    for (const std::string& name : noted)
        if (strCompareNoCase(name.c_str(), section) == 0)
            return false;
    noted.push_back(section);
    return true;
}

// The first read of a mode section in a sitting: its sitting achievements not yet completed
// count from 0 again (the file holds the count of the sitting that saved it).
void beginSitting(const char* section, Game::cAchievementList& list)
{
    // Only the first read may reset: a second load in the same sitting must keep the counts
    // gathered so far.
    if (!noteSittingSection(section))
        return;
    for (const int number : Game::kSittingAchievements) {
        Game::cAchievementEntry& entry = list.At(number);
        // An order of 0 marks an achievement not yet completed: with progress 7 and order 0 the
        // count goes back to 0, with order 2 it stays 7.
        if (entry.order == 0)
            entry.progress = 0;
    }
}

} // namespace

// Makes the next LoadModeProgress of a section a first read again, which resets its unfinished
// sitting counts, unless WriteModeProgress notes that section before.
void gameEndSitting()
{
    sittingSections().clear();
}

bool cProfile::OpenSection(const char* section)
{
    // Tests the player's name, not the section: without a player the version check is not run and
    // the callers leave their data alone.
    return name.Length() > 0 && profileCheckVersion(section);
}

void cProfile::LoadSettings()
{
    const char* section = name.c_str();
    profileGetPlayerFloat(section, "music", &music, 0.0f, 1.0f, 0.7f);
    profileGetPlayerFloat(section, "sound", &sound, 0.0f, 1.0f, 1.0f);
    isSound = profileReadBool(section, "isSound", 0, 1, true);
    isMusic = profileReadBool(section, "isMusic", 0, 1, true);
    tipsOn = profileReadBool(section, "tips", 0, 1, true);
    cursor = profileReadBool(section, "cursor", -kProfileFlagLimit, kProfileFlagLimit, true);
    voices = profileReadBool(section, "voices", -kProfileFlagLimit, kProfileFlagLimit, true);
    // Has to be read before LoadModeProgress runs in ProfileLoad, because mode picks the section
    // opened there.
    mode = profileReadInt(section, "mode", 0, 3, 0);
    isChooseMode = profileReadBool(section, "isChooseMode", -kProfileIntLimit, kProfileIntLimit,
                                   false);
}

// Writes the settings except mode, which WriteModeProgress stores, so a save with part 1 leaves
// the stored mode as it was.
void cProfile::SaveSettings()
{
    const char* section = name.c_str();
    profileSetPlayerFloat(section, "music", music, false);
    profileSetPlayerFloat(section, "sound", sound, false);
    profileSetPlayerInt(section, "isSound", isSound ? 1 : 0, false);
    profileSetPlayerInt(section, "isMusic", isMusic ? 1 : 0, false);
    profileSetPlayerInt(section, "tips", tipsOn ? 1 : 0, false);
    profileSetPlayerInt(section, "cursor", cursor ? 1 : 0, false);
    profileSetPlayerInt(section, "voices", voices ? 1 : 0, false);
    profileSetPlayerInt(section, "isChooseMode", isChooseMode ? 1 : 0, false);
}

void cProfile::LoadTipFlags()
{
    const char* section = name.c_str();
    for (int i = 0; i < kProfileLevels; ++i)
        tips.At(i) = profileReadBool(section, sNumberedKey("tips", i + 1).text, -kProfileIntLimit,
                                     kProfileIntLimit, false);
    for (int i = 0; i < kProfileExactTips; ++i)
        exacttip.At(i) = profileReadBool(section, sNumberedKey("exacttip", i + 1).text,
                                         -kProfileIntLimit, kProfileIntLimit, false);
}

void cProfile::SaveTipFlags()
{
    const char* section = name.c_str();
    for (int i = 0; i < kProfileLevels; ++i)
        profileSetPlayerInt(section, sNumberedKey("tips", i + 1).text, tips.At(i) ? 1 : 0, false);
    for (int i = 0; i < kProfileExactTips; ++i)
        profileSetPlayerInt(section, sNumberedKey("exacttip", i + 1).text, exacttip.At(i) ? 1 : 0,
                            false);
}

// Fills the fields of one mode from that mode's own section. An invalid index or a section that
// does not open leaves them as they were.
void cProfile::LoadModeProgress(int modeIndex)
{
    if (!validMode(modeIndex))
        return;
    const sModeSection sectionName(name.c_str(), modeIndex);
    const char* section = sectionName.text.c_str();
    if (!OpenSection(section))
        return;
    const unsigned m = static_cast<unsigned>(modeIndex);
    level.At(m) = profileReadInt(section, "level", 1, kProfileLevels, 1);
    levelLabel.At(m) = profileReadInt(section, "levelLabel", 1, kProfileLevels, 1);
    levelMax.At(m) = profileReadInt(section, "levelMax", 1, kProfileLevels, 1);
    profileReadFlags(section, "lft", lft.At(m));
    profileReadFlags(section, "lw", lw.At(m));
    profileReadFlags(section, "lgms", lgms.At(m));
    profileReadValues(section, "lp", lp.At(m));
    profileReadValues(section, "s", s.At(m));
    profileReadValues(section, "sl", sl.At(m));
    profileReadValues(section, "t", t.At(m));
    Game::cAchievementList& list = achievements.At(m);
    // Achievement keys count from 0 (achiv0_v), unlike the numbered level and collection keys.
    for (int i = 0; i < Game::kAchievementCount; ++i) {
        Game::cAchievementEntry& entry = list.At(i);
        entry.progress = profileReadInt(section, sNumberedKey("achiv", i, "_v").text, 0,
                                        kAchievementProgressMax, 0);
        entry.order = profileReadInt(section, sNumberedKey("achiv", i, "_n").text,
                                     -kProfileIntLimit, kProfileIntLimit, 0);
    }
    // Has to follow the loop above, which would otherwise put the saved counts back over the
    // zeroes.
    beginSitting(section, list);
    for (int i = 0; i < kProfileCollectionItems; ++i) {
        const bool found = profileReadBool(section, sNumberedKey("collection", i + 1).text,
                                           -kProfileIntLimit, kProfileIntLimit, false);
        // Both lists get the same stored value. WriteModeProgress saves collectionFound alone, so
        // after a reload collectionNew mirrors it again.
        collectionFound.At(m).At(i) = found ? 1 : 0;
        collectionNew.At(m).At(i) = found ? 1 : 0;
    }
}

// Checks the player's own section before writing the mode. Unlike SaveProfile it neither copies
// gAchievements in nor calls profileSave, so it writes what achievements holds at that moment.
void cProfile::SaveModeProgress(int modeIndex)
{
    if (OpenSection(name.c_str()))
        WriteModeProgress(modeIndex);
}

void cProfile::WriteModeProgress(int modeIndex)
{
    // Stores the current mode in the player's section even when modeIndex is invalid; mode and
    // modeIndex may differ.
    profileSetPlayerInt(name.c_str(), "mode", mode, false);
    if (!validMode(modeIndex))
        return;
    const sModeSection sectionName(name.c_str(), modeIndex);
    const char* section = sectionName.text.c_str();
    if (!OpenSection(section))
        return;
    const unsigned m = static_cast<unsigned>(modeIndex);
    profileSetPlayerInt(section, "level", level.At(m), false);
    profileSetPlayerInt(section, "levelLabel", levelLabel.At(m), false);
    profileSetPlayerInt(section, "levelMax", levelMax.At(m), false);
    profileWriteFlags(section, "lft", lft.At(m));
    profileWriteFlags(section, "lw", lw.At(m));
    profileWriteFlags(section, "lgms", lgms.At(m));
    profileWriteValues(section, "lp", lp.At(m));
    profileWriteValues(section, "s", s.At(m));
    profileWriteValues(section, "sl", sl.At(m));
    profileWriteValues(section, "t", t.At(m));
    // The result is ignored because noting a section twice changes nothing. From here on a load in
    // this sitting keeps the unfinished counts.
    noteSittingSection(section); // it holds this sitting's counts from now on
    const Game::cAchievementList& list = achievements.At(m);
    for (int i = 0; i < Game::kAchievementCount; ++i) {
        profileSetPlayerInt(section, sNumberedKey("achiv", i, "_v").text, list.At(i).progress,
                            false);
        profileSetPlayerInt(section, sNumberedKey("achiv", i, "_n").text, list.At(i).order,
                            false);
    }
    for (int i = 0; i < kProfileCollectionItems; ++i)
        profileSetPlayerInt(section, sNumberedKey("collection", i + 1).text,
                            collectionFound.At(m).At(i) ? 1 : 0, false);
}

// Part 0 loads everything, part 2 the tips and the progress of the current mode, and any other
// value the tips only.
void cProfile::ProfileLoad(int part)
{
    Core::cProfiler::Get()->Begin(kProfilerLoad);
    if (OpenSection(name.c_str())) {
        if (part == 0)
            LoadSettings();
        LoadTipFlags();
        if (part == 0 || part == 2)
            LoadModeProgress(mode);
        // Lets SaveProfile work, which writes nothing until a load has got this far.
        m_loaded = true;
        // Comes after LoadModeProgress so that the running achievements take over the values just
        // read.
        if (gAchievements)
            gAchievements->LoadFrom(achievements.At(static_cast<unsigned>(mode)));
    }
    Core::cProfiler::Get()->End();
}

void cProfile::SaveProfile(int part)
{
    Core::cProfiler::Get()->Begin(kProfilerSave);
    // Without the m_loaded test a save before the first load would put values never read from the
    // file over the stored profile.
    if (m_loaded && OpenSection(name.c_str())) {
        // Must precede WriteModeProgress, which writes from achievements and not from
        // gAchievements.
        if (gAchievements)
            gAchievements->CopyTo(achievements.At(static_cast<unsigned>(mode)));
        if (part == 0 || part == 1)
            SaveSettings();
        SaveTipFlags();
        if (part == 0 || part == 2)
            WriteModeProgress(mode);
        profileSave();
    }
    Core::cProfiler::Get()->End();
}
