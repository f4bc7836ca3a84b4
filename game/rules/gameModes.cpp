// Game mode names and texts, level titles.
#include "game/rules/gameModes.h"

#include "engine/base/gFixedString.h"
#include "engine/base/strText.h"
#include "engine/config/locText.h"

namespace {

// Converts game modes to names and back, and builds the localized mode texts and level titles. The
// name table also supplies the ending of each mode's text key, so a renamed mode needs a matching
// translation key.
constexpr const char* kGameModeNames[] = {"Normal", "Multiclick", "NoTime"};
constexpr int kGameModeCount = 3;
constexpr int kFirstBonusLevel = 46;

} // namespace

const char* gameModeName(int mode)
{
    return (mode >= 0 && mode < kGameModeCount) ? kGameModeNames[mode] : "";
}

int gameModeFromName(const char* name)
{
    for (int mode = 0; mode < kGameModeCount; ++mode)
        if (name && strCompareNoCase(name, kGameModeNames[mode]) == 0)
            return mode;
    return GameMode::Unknown;
}

const char16_t* gameModeText(int mode)
{
    gFixedString<64> key;
    key.Format("#GAMEMODE_%s", gameModeName(mode));
    return locGetText(key, u"");
}

const char16_t* gameLevelTitle(int level)
{
    // Static so the returned pointer outlives the call; the next call overwrites the text.
    static gFixedWString<128> title;
    title.Clear();
    if (level < kFirstBonusLevel) {
        title.Append(locGetText("#LEVEL", u""));
        title.AppendSpace();
        title.AppendInt(level);
    } else {
        title.Append(locGetText("#BONUS_LEVEL", u""));
        title.AppendSpace();
        // Bonus levels count from 1: level 46 shows 1 and 47 shows 2.
        title.AppendInt(level - (kFirstBonusLevel - 1));
    }
    return title;
}
