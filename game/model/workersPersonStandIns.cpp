// Stand-ins of the person's orders given by the workers controller.
#include "game/model/workersPersonStandIns.h"

#include "game/map/cPerson.h"
#include "game/rules/cEventRegistry.h"

namespace {

constexpr int32_t kStandInBarnMs = 2000;
constexpr int32_t kStandInComeOutMs = 2000;

} // namespace

// Uses person without a test, so it must not be null; the same holds for workersComeOut.
void workersEnterFromBarn(Map::cPerson* person)
{
    person->state = Map::PersonState::EnteringBarn;
    person->SetAction(11);
    person->SetHidden(false);
    person->barnTimer.SetPeriod(kStandInBarnMs);
    person->barnTimer.Start(0);
}

void workersComeOut(Map::cPerson* person, bool silent)
{
    person->comeOutTimer.SetPeriod(kStandInComeOutMs);
    person->comeOutTimer.Start(0);
    // The event carries the person's kind in objectId, not its id. A silent call still restarts
    // the timer and leaves out only the event.
    if (!silent)
        gamePostEvent(GameEvent::PersonCameOut, [person](Game::cEvent& e) { e.objectId = person->kind; });
}

void workersPlayOrderVoice(Map::cPerson*) {}
