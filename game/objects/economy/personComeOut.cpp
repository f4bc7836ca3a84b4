// Stand-in for the person's ComeOut.
#include "game/objects/economy/personComeOut.h"

#include "game/map/cPerson.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace {
// Restarts a person's come-out timer and, unless silent, posts the matching event; a null person
// gets neither.
constexpr int32_t kPersonComeOutMs = 2000;
}

void mapPersonComeOut(Map::cPerson* person, bool silent)
{
    if (!person)
        return;
    // The period is set first, so the run started next uses it.
    person->comeOutTimer.SetPeriod(kPersonComeOutMs);
    person->comeOutTimer.Start(0);
    if (!silent)
        gamePostEvent(GameEvent::PersonCameOut,
                      [person](Game::cEvent& e) { e.objectId = person->kind; });
}
