// The bubbles.
#include "game/fx/cBubbles.h"

#include "core/util/Random.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// In subscription order.
constexpr int kBubbleEvents[] = {GameEvent::DrivenAway,     GameEvent::ObjectGathered,
                                 GameEvent::ObjectCompleted, GameEvent::PersonLeavesHome,
                                 GameEvent::SubjectClicked,  GameEvent::PersonCameOut};

// Answers some game events with a bubble effect and a sound. kBubbleEvents drives both the
// subscription and the filter in OnEvent, so a type added there is covered by both. The filter
// comes after the base's handling, which sees every event delivered.
bool bubblesHeard(int type)
{
    for (int t : kBubbleEvents)
        if (t == type)
            return true;
    return false;
}

} // namespace

cBubbles::cBubbles() { SetFlag(OBJECT_CLICKABLE, false); }

void cBubbles::SaveToIni(const char* file)
{
    cObject::SaveToIni(file);
    // The name serves as the section, so an unnamed object writes no childScript.
    if (file && *file && name.c_str()[0])
        iniSetString(file, name.c_str(), "childScript", "data/bonus/icons.ini", false);
}

void cBubbles::RegisterInLists(Game::cEventRegistry* registry)
{
    if (!registry)
        return;
    for (int type : kBubbleEvents)
        registry->Subscribe(type, this);
}

void cBubbles::OnEvent(const Game::cEvent& event)
{
    cObject::OnEvent(event);
    if (!bubblesHeard(event.type))
        return;
    if (Random::getPeriod(0, 2, false) != 0)
        return;
    // This local hides the object's own name; it names both effect and sound, and the sound plays
    // even without a map.
    const char* name = Random::getPeriod(0, 1, false) == 0 ? "Bubbles" : "Bubbles2";
    if (gMap)
        gMap->SpawnEffect(name, layer + 2, -1, gPoint{event.x, event.y});
    PlaySound(name);
}

} // namespace Map
