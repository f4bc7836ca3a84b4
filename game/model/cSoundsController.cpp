// The feedback sounds by event (a table of rows) and the ambient sounds.
#include "game/model/cSoundsController.h"

#include "core/anim/sndSettings.h"
#include "core/util/Random.h"
#include "core/util/iniSectionList.h"
#include "engine/config/gIni.h"
#include "engine/config/iniApi.h"
#include "engine/sound/sndApi.h"
#include "game/map/cObject.h"
#include "game/rules/gameEvents.h"

#include <cstdio>
#include <cstring>

// Maps numbered game events to sounds through a constant table, and keeps a list of ambient sounds
// that each repeat on their own timer. OnEvent finds the row for an event's type, and the row's
// rule then checks or chooses the sound from the event's fields. The ambient side has its own
// path: LoadAmbient must fill the list from the ini files before Update has anything to advance.
// The two halves share no state; event sounds keep nothing from one event to the next.
Game::cSoundsController* gSoundsController = nullptr;

namespace {

constexpr float kFeedbackVolume = 1.0f;
constexpr int kFeedbackGold = 3;
constexpr int kAmbientPathSize = 260;

// How a row picks its sound and whether it plays.
enum class FeedbackRule {
    Always,
    Param0Zero,      // only when param0 is 0
    Param0Set,       // only when param0 is not 0
    BothParamsSet,   // only when param0 and param1 are both not 0
    BuildingOrOther, // param0 0 only: sound for a building's typeId, else other
    GoldOrOther,     // sound for a Gold resourceKind, else other
    ThenOther,       // sound, then other
};

// The rule decides whether `other` is read: BuildingOrOther, GoldOrOther and ThenOther need a name
// there, while the remaining rules leave it null and never pass it on.
struct sFeedbackRow {
    int type;
    const char* sound;
    const char* other;
    bool panned;
    FeedbackRule rule;
};

// clang-format off
const sFeedbackRow kFeedbackRows[] = {
    {2,   "TaskCompleted",           nullptr,          false, FeedbackRule::Always},
    {4,   "TaskCompleted",           nullptr,          false, FeedbackRule::Always},
    {6,   "AllTasksCompleted",       nullptr,          false, FeedbackRule::Always},
    {8,   "HurryUp",                 nullptr,          false, FeedbackRule::Always},
    {9,   "HurryUp",                 nullptr,          false, FeedbackRule::Always},
    {10,  "HurryUp",                 nullptr,          false, FeedbackRule::Always},
    {11,  "3StarsLost",              nullptr,          false, FeedbackRule::Always},
    {12,  "2StarsLost",              nullptr,          false, FeedbackRule::Always},
    {13,  "GameOver",                "GameOverVoice",  false, FeedbackRule::ThenOther},
    {16,  "LevelWin",                nullptr,          false, FeedbackRule::Always},
    {27,  "ObjectUpgraded",          "ActionComplete", true,  FeedbackRule::BuildingOrOther},
    {30,  "ObjectUpgraded",          "ActionComplete", true,  FeedbackRule::BuildingOrOther},
    {31,  "ObjectUpgraded",          "ActionComplete", true,  FeedbackRule::BuildingOrOther},
    {29,  "ObjectPlanUpgrade",       nullptr,          true,  FeedbackRule::Always},
    {33,  "ObjectBroken",            nullptr,          true,  FeedbackRule::Param0Zero},
    {35,  "ForestReborn",            nullptr,          false, FeedbackRule::Always},
    {36,  "ForestDead",              nullptr,          false, FeedbackRule::BothParamsSet},
    {39,  "TotemDestroyed",          nullptr,          true,  FeedbackRule::Always},
    {48,  "BonusPlacedInBonusPlace", nullptr,          true,  FeedbackRule::Always},
    {70,  "WorkerOut",               nullptr,          true,  FeedbackRule::Param0Set},
    {76,  "LevelStart",              nullptr,          false, FeedbackRule::Always},
    {83,  "PickGold",                "PickBonus",      true,  FeedbackRule::GoldOrOther},
    {147, "TimeBarFreeze",           nullptr,          false, FeedbackRule::Always},
    {149, "TimeBarIceBreak",         nullptr,          false, FeedbackRule::Always},
};
// clang-format on

void feedbackPlay(const char* name, bool panned, const Game::cEvent& event)
{
    if (panned)
        sndPlayPanned(name, event.x, kFeedbackVolume);
    else
        sndPlay(name, 0);
}

void feedbackRun(const sFeedbackRow& row, const Game::cEvent& event)
{
    // Looked up on the first call only, then kept for all later events.
    static const int32_t buildingId = Map::mapNameId("building");
    const char* name = row.sound;
    switch (row.rule) {
    case FeedbackRule::Always:
        break;
    case FeedbackRule::Param0Zero:
        if (event.param0 != 0)
            return;
        break;
    case FeedbackRule::Param0Set:
        if (event.param0 == 0)
            return;
        break;
    case FeedbackRule::BothParamsSet:
        if (event.param0 == 0 || event.param1 == 0)
            return;
        break;
    case FeedbackRule::BuildingOrOther:
        // Event 27 with param0 1 is silent. With param0 0 it plays "ObjectUpgraded" for a building
        // and "ActionComplete" for any other typeId.
        if (event.param0 != 0)
            return;
        name = event.typeId == buildingId ? row.sound : row.other;
        break;
    case FeedbackRule::GoldOrOther:
        name = event.resourceKind == kFeedbackGold ? row.sound : row.other;
        break;
    case FeedbackRule::ThenOther:
        // The first sound is played here and the second by the shared call after the switch, so
        // event 13 requests "GameOver" and then "GameOverVoice" within one call.
        feedbackPlay(row.sound, row.panned, event);
        name = row.other;
        break;
    }
    feedbackPlay(name, row.panned, event);
}

void ambientCopy(char* out, const char* text)
{
    // strncpy writes no terminator when the text fills the limit, hence the explicit one below. A
    // name of 120 characters keeps its first 99; a null text becomes an empty name.
    std::strncpy(out, text ? text : "", Game::kAmbientNameSize - 1);
    out[Game::kAmbientNameSize - 1] = '\0';
}

// The file that holds the section: the sounds file itself or one of the files its [Include]
// names (keys "0" to "8"); the sounds file when none does.
void ambientFileOf(char* out, int size, const char* path, const char* section)
{
    // Written before any search, so each early return, and a scan without a match, leaves the
    // sounds file as the answer.
    std::snprintf(out, static_cast<size_t>(size), "%s", path);
    const gINI* ini = iniGetFile(path);
    if (ini && ini->FindSection(section))
        return;
    for (int i = 0; i <= 8; ++i) {
        char key[12];
        std::snprintf(key, sizeof key, "%d", i);
        const char* included = iniGetString(path, "Include", key, "");
        // The first missing or empty key ends the scan: with "0" and "2" set but not "1", the file
        // under "2" is not looked at.
        if (!*included)
            return;
        const gINI* other = iniGetFile(included);
        if (other && other->FindSection(section)) {
            // The lowest key wins when several included files hold the section.
            std::snprintf(out, static_cast<size_t>(size), "%s", included);
            return;
        }
    }
}

// Draws a fresh interval at every start, so the gaps between two plays of the same sound can
// differ.
void ambientStart(Game::sAmbientSound& entry)
{
    entry.timer.SetPeriod(Game::gameAmbientInterval(entry.periodMin, entry.periodMax));
    entry.timer.Restart();
}

} // namespace

namespace Game {

int32_t gameAmbientInterval(int32_t periodMin, int32_t periodMax)
{
    return Random::getPeriod(periodMin, periodMax, true);
}

void cSoundsController::OnEvent(const cEvent& event)
{
    // The first matching row ends the search, so a type must have one row only; a second would
    // never be reached. A type without a row falls through silently.
    for (const sFeedbackRow& row : kFeedbackRows)
        if (row.type == event.type) {
            feedbackRun(row, event);
            return;
        }
}

// Entries are added behind those already in the list; nothing here clears it.
void cSoundsController::LoadAmbient(const char* path)
{
    cIniSectionList sections;
    iniListSectionsWithInclude(&sections, path);
    for (int i = 0; i < sections.Count(); ++i) {
        const char* section = sections.NameAt(i);
        char holder[kAmbientPathSize];
        // The values must be read from the file that really holds the section, which may be an
        // included one and not `path`.
        ambientFileOf(holder, kAmbientPathSize, path, section);
        sAmbientSound entry{};
        ambientCopy(entry.section, section);
        ambientCopy(entry.sound, iniGetString(holder, section, "sound", ""));
        entry.periodMin = iniGetInt(holder, section, "periodMin", 0);
        entry.periodMax = iniGetInt(holder, section, "periodMax", 0);
        // The timer is started before the entry is stored, because `entry` is a local and later
        // changes to it would not reach the list.
        ambientStart(entry);
        ambient.PushBack(entry);
    }
    // Freed only after the loop, since the section names come from this list; the entries hold
    // their own copies.
    iniFreeSectionList(&sections);
}

void cSoundsController::Update(int dt)
{
    for (int i = 0; i < ambient.Count(); ++i) {
        // A reference, so that the timer advances in the list itself and not in a copy.
        sAmbientSound& entry = ambient.At(static_cast<unsigned>(i));
        // Each timer is asked once per call, so an entry plays at most once per Update, however
        // large dt is.
        if (!entry.timer.Update(dt))
            continue;
        sndPlay(entry.sound, 0);
        ambientStart(entry);
    }
}

} // namespace Game
