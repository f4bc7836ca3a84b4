// The workers controller's hiring: persons made from "data/person/persons.ini".
//
// Stand-in of the controller's person creation: no start timer, no move to the barn's worker
// point.
#include "game/model/cWorkersController.h"

#include "engine/base/gArray.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/cObjectFactory.h"
#include "game/map/cPerson.h"
#include "game/model/workersPersonStandIns.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"

namespace {

constexpr const char* kPersonsFile = "data/person/persons.ini";

} // namespace

namespace Game {

Map::cPerson* cWorkersController::CreatePerson(gPoint point, const char* kindName, int32_t homeId,
                                               bool)
{
    if (!gMap || !gObjectFactory || !kindName)
        return nullptr;
    char section[64];
    strPrintf(section, sizeof(section), "%s1", kindName);
    const char* type = iniGetString(kPersonsFile, section, "type", "");
    if (!type || !type[0])
        return nullptr;
    gArray<Map::cObject*> made;
    gObjectFactory->CreateFromSection(kPersonsFile, section, &made, gPoint{});
    auto* person = made.Count() > 0 ? dynamic_cast<Map::cPerson*>(made[0]) : nullptr;
    if (!person) {
        for (int i = 0; i < made.Count(); ++i)
            Map::mapDeleteObject(made[i]);
        return nullptr;
    }
    person->SetPositionInt(point);
    person->SetHidden(true);
    for (int i = 0; i < made.Count(); ++i) {
        gMap->AddObject(made[i]);
        made[i]->OnLevelLoaded();
    }
    if (homeId == -1) {
        const Map::cObject* barn = gameFindBarn();
        person->homeId = barn ? barn->id : -1;
        if (gResourceStore)
            gResourceStore->Add(ResourceKind::Worker, 1, 1);
        gamePostEvent(GameEvent::WorkerCreated);
    } else {
        person->homeId = homeId;
    }
    person->atHome = true;
    workersComeOut(person, true);
    person->SetKind(Map::mapNameId(kindName));
    roster.PushBack(person->id);
    return person;
}

Map::cPerson* cWorkersController::AddWorker(bool enter)
{
    const Map::cObject* barn = gameFindBarn();
    if (!barn)
        return nullptr;
    Map::cPerson* person = CreatePerson(barn->GetSupportPoint(0), "Worker", -1, enter);
    if (person && enter)
        workersEnterFromBarn(person);
    return person;
}

} // namespace Game
