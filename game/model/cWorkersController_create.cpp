// The workers controller: creating persons from "data/person/persons.ini".
#include "game/model/cWorkersController.h"

#include "core/util/dbgLog.h"
#include "engine/base/gArray.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/cObjectFactory.h"
#include "game/map/cPerson.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"

#include <cstdio>

namespace {

// Builds a person from its section of the persons file, places it on the map and enters it on the
// roster. The objects the factory makes are checked first, then added to the map, and then the
// person gets its home, kind and roster entry. Home -1 also counts it as a new Worker in the
// store, whatever kindName says.
constexpr const char* kCreatePersonsFile = "data/person/persons.ini";
constexpr int32_t kCreateStartMs = 1000;

} // namespace

namespace Game {

Map::cPerson* cWorkersController::CreatePerson(gPoint point, const char* kindName, int32_t homeId,
                                               bool start)
{
    if (!gMap || !gObjectFactory)
        return nullptr;
    const char* kindText = kindName ? kindName : "";
    char section[112];
    // "Worker" reads section "Worker1"; a name too long for the buffer is cut, not written past
    // its end.
    std::snprintf(section, sizeof section, "%s1", kindText);
    const char* type = iniGetString(kCreatePersonsFile, section, "type", "");
    if (!type || !*type)
        return nullptr;
    gArray<Map::cObject*> made;
    gObjectFactory->CreateFromSection(kCreatePersonsFile, section, &made, point);
    auto* person = made.Count() > 0 ? dynamic_cast<Map::cPerson*>(made[0]) : nullptr;
    if (!person) {
        // A section whose type makes another class must not enter the roster.
        if (made.Count() > 0)
            dbgLogPrintf(0, "[CreatePerson] %s makes no person", section);
        // These objects were not added to the map, so they are deleted here.
        for (int i = 0; i < made.Count(); ++i)
            Map::mapDeleteObject(made[i]);
        return nullptr;
    }
    person->SetPositionInt(point);
    person->SetHidden(true);
    // The person is placed and hidden before its level-loaded call, and its children follow in the
    // order made.
    for (int i = 0; i < made.Count(); ++i) {
        gMap->AddObject(made[i]);
        made[i]->OnLevelLoaded();
    }

    if (homeId == -1) {
        if (const Map::cObject* barn = gameFindBarn())
            person->homeId = barn->id;
        if (start) {
            person->appearanceTimer.SetPeriod(kCreateStartMs);
            person->appearanceTimer.Start(0);
        }
        if (gResourceStore)
            gResourceStore->Add(ResourceKind::Worker, 1, 1);
        gamePostEvent(GameEvent::WorkerCreated);
    } else {
        person->homeId = homeId;
    }
    person->atHome = true;
    person->ComeOut(true);
    person->SetKind(Map::mapNameId(kindText));
    // The Dragon does not wait unseen at home like the others.
    if (person->kind == mapPersonKindId(PersonKind::Dragon)) {
        person->SetHidden(false);
        person->ResetAction();
    }
    // Children are on the map but not on the roster, which takes the person alone.
    roster.PushBack(person->id);
    return person;
}

} // namespace Game
