// The running achievements list and its loading.
#include "game/model/cAchievements.h"

#include "engine/config/iniApi.h"
#include "game/model/cProfile.h"

#include <climits>

// Keeps the running achievements list: its definitions come from ini files, its progress from the
// profile's copy for the current mode. gameLoadAchievements builds the entries first and then lays
// the stored progress over them through LoadFrom; CopyTo goes the other way and fills a list for
// storing or showing. AddProgress counts towards a target, numbers the completions in order and
// calls the pop-up hook. The pointer is null until the first load and again after release.
Game::cAchievements* gAchievements = nullptr;

namespace {

constexpr const char* kAchievementsFile = "data/interface/achievements.ini";
constexpr const char* kAchievementsTextFile = "data/translation.ini";

Game::AchievementShowHook g_achievementShowHook = nullptr;

// The text of a key of the legacy translation file; empty when missing.
void achievementText(gFixedWString<128>& text, const char* key)
{
    // Append adds to what is there, so the old text has to go first; a null or empty key leaves
    // the text empty.
    text.Clear();
    if (key && key[0])
        text.Append(iniGetGlobalWideString(kAchievementsTextFile, key));
}

void copyWideText(gFixedWString<128>& to, const gFixedWString<128>& from)
{
    to.Clear();
    to.Append(from.c_str());
}

} // namespace

namespace Game {

void gameSetAchievementShowHook(AchievementShowHook hook)
{
    g_achievementShowHook = hook;
}

bool cAchievements::AddProgress(int number, int amount)
{
    // The second bound covers a list that has not been filled yet.
    if (number < 0 || number >= kAchievementCount || number >= entries.Count())
        return false;
    cAchievementEntry& entry = entries.At(static_cast<unsigned>(number));
    // A completed entry is frozen here, so its order is given once. A target of 0 counts as
    // reached from the start and gets no order.
    if (entry.progress >= entry.valueToAchieve)
        return false;
    // Added in 64 bits and then clamped: 2147483000 + 1000 would overflow 32 bits and is stored as
    // 2147483647.
    const int64_t sum = static_cast<int64_t>(entry.progress) + amount;
    entry.progress = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN
                                                                   : static_cast<int32_t>(sum);
    if (entry.progress < entry.valueToAchieve)
        return false;
    ++completed;
    // Set before the hook runs, so the pop-up receives the finished entry. With completed at 4,
    // this one becomes number 5.
    entry.order = completed;
    if (g_achievementShowHook)
        g_achievementShowHook(entry);
    return true;
}

// Needs the entries already in place, since it overwrites progress and order but leaves text and
// target alone. Stored orders 0, 3 and 1 set completed to 3, so the next completion gets 4.
void cAchievements::LoadFrom(const cAchievementList& list)
{
    completed = 0;
    for (int i = 0; i < kAchievementCount; ++i) {
        const cAchievementEntry& stored = list.At(static_cast<unsigned>(i));
        cAchievementEntry& entry = entries.At(static_cast<unsigned>(i));
        entry.progress = stored.progress;
        entry.order = stored.order;
        if (stored.order > completed)
            completed = stored.order;
    }
}

void cAchievements::CopyTo(cAchievementList& list) const
{
    for (int i = 0; i < kAchievementCount; ++i) {
        const cAchievementEntry& entry = entries.At(static_cast<unsigned>(i));
        cAchievementEntry& copy = list.At(static_cast<unsigned>(i));
        copy.progress = entry.progress;
        copy.order = entry.order;
        copy.index = i;
        copy.valueToAchieve = entry.valueToAchieve;
        // An invisible entry at 3 of 10 shows the hidden text; at 10 of 10 it shows its own.
        const bool hidden = !entry.visible && entry.progress < entry.valueToAchieve;
        copyWideText(copy.text, hidden ? hiddenText : entry.text);
    }
}

void cAchievements::ResetProgress()
{
    for (cAchievementEntry& entry : entries) {
        entry.progress = 0;
        entry.order = 0;
    }
}

} // namespace Game

void gameLoadAchievements()
{
    // An existing list object is emptied and refilled, so the pointer stays the same across
    // reloads.
    if (!gAchievements)
        gAchievements = new Game::cAchievements();
    Game::cAchievements& list = *gAchievements;
    list.entries.Clear();
    list.completed = 0;
    for (int i = 0; i < Game::kAchievementCount; ++i) {
        char section[16];
        strPrintf(section, sizeof(section), "ach%d", i);
        list.entries.PushBack(Game::cAchievementEntry());
        Game::cAchievementEntry& entry = list.entries.At(static_cast<unsigned>(i));
        // The ini value is a key, not the text itself; the text is looked up in the translation
        // file.
        achievementText(entry.text, iniGetString(kAchievementsFile, section, "text", ""));
        entry.progress = 0;
        entry.order = 0;
        entry.valueToAchieve = iniGetInt(kAchievementsFile, section, "valueToAchieve", 0);
        entry.visible = iniGetInt(kAchievementsFile, section, "visible", 0) != 0;
        entry.index = i;
    }
    achievementText(list.hiddenText, iniGetString(kAchievementsFile, "Main", "HiddenAchText", ""));
    cProfile* profile = cProfile::Instance();
    // Comes last, because the loop above sets progress and order to 0.
    list.LoadFrom(profile->achievements.At(static_cast<unsigned>(profile->mode)));
}

void gameReleaseAchievements()
{
    delete gAchievements;
    gAchievements = nullptr;
}
