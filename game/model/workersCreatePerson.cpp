// Stand-in for the workers controller's CreatePerson.
#include "game/model/workersCreatePerson.h"

#include "engine/base/gFixedString.h"
#include "game/map/cMap.h"
#include "game/map/cObjectFactory.h"
#include "game/map/cPerson.h"
#include "game/model/cWorkersController.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

namespace {

constexpr const char* kCreatePersonFile = "data/person/persons.ini";

// The factory's next id, or one above every id on the map without a factory.
int32_t createPersonNextId()
{
    // Hands out the current value and moves the factory on by one.
    if (gObjectFactory)
        return gObjectFactory->nextId++;
    // Starting at 0 makes the first id on an empty map 1; ids 3, 8 and 5 give 9.
    int32_t highest = 0;
    for (int i = 0; i < gMap->Count(); ++i)
        if (gMap->At(i)->id > highest)
            highest = gMap->At(i)->id;
    return highest + 1;
}

} // namespace

Map::cPerson* gameCreatePerson(gPoint point, const char* kindName, int32_t homeId, bool)
{
    if (!gWorkersController || !gMap || !kindName)
        return nullptr;
    gFixedString<104> section;
    section.Format("%s1", kindName);
    auto* person = new Map::cPerson();
    // Taken before AddObject, so the scan in createPersonNextId does not meet the new person
    // itself.
    person->id = createPersonNextId();
    person->type.Set("person");
    person->typeId = Map::mapNameId("person");
    person->SetSubType(kindName);
    person->LoadFromIni(kCreatePersonFile, section.c_str());
    person->SetPositionInt(point);
    person->SetHidden(true);
    gMap->AddObject(person);
    person->RegisterInLists(gEventRegistry);
    person->OnLevelLoaded();
    // Home -1 asks for the barn. Without a barn homeId keeps the value the person already had, and
    // without a store the event is still posted.
    if (homeId == -1) {
        if (Map::cObject* barn = gameFindBarn())
            person->homeId = barn->id;
        if (gResourceStore)
            gResourceStore->Add(ResourceKind::Worker, 1, 1);
        gamePostEvent(GameEvent::WorkerCreated);
    } else {
        person->homeId = homeId;
    }
    person->atHome = true;
    person->SetKind(Map::mapNameId(kindName));
    // The roster keeps the id, not the pointer; the returned pointer is to the object already
    // handed to the map.
    gWorkersController->roster.PushBack(person->id);
    return person;
}
