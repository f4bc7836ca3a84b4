// The workers controller's hiring: a new Worker at the barn.
#include "game/model/cWorkersController.h"

#include "game/map/cMap.h"
#include "game/map/cPerson.h"

namespace Game {

Map::cPerson* cWorkersController::AddWorker(bool enter)
{
    const Map::cObject* barn = gameFindBarn();
    if (!barn)
        return nullptr;
    Map::cPerson* person = CreatePerson(barn->GetSupportPoint(0), "Worker", -1, enter);
    if (person && enter)
        person->EnterFromBarn();
    return person;
}

} // namespace Game
