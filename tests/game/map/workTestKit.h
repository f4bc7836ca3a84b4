// Shared pieces of the tests of operations, subjects, persons and the workers controller: a
// level with map, open path grid, registry, resource store and workers controller; persons made
// by hand; a subject that notes its completions and work steps.
#pragma once

#include "mapTestKit.h"

#include "core/util/strHash.h"
#include "game/map/cPathFinder.h"
#include "game/map/cPerson.h"
#include "game/map/cSubjectObject.h"
#include "game/map/mapLevel.h"
#include "game/model/cWorkersController.h"
#include "game/rules/cResourceStore.h"

#include <vector>

// A subject that counts its completions and notes its work steps (then lets the record go on).
class NotingSubject : public Map::cSubjectObject {
public:
    bool OnOperationComplete() override
    {
        ++completions;
        completedInState = operation.state;
        return cSubjectObject::OnOperationComplete();
    }
    void OnWorkStep(int step, int personId) override
    {
        steps.push_back({step, personId, operation.progressTimer.value});
        cSubjectObject::OnWorkStep(step, personId);
    }

    struct Step {
        int step;
        int personId;
        int progress; // the work timer when the step was reported
    };
    int completions = 0;
    Game::OperationState completedInState = Game::OperationState::Idle;
    std::vector<Step> steps;
};

class WorkTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        // Persons take the level's current speed when made: 0 keeps them where they are put.
        savedSpeeds[0] = gWorkerBaseSpeed;
        savedSpeeds[1] = gWorkerSpeed;
        gWorkerBaseSpeed = 0.0f;
        gWorkerSpeed = 0.0f;
        gResourceStore = &store;
        gWorkersController = &controller;
        // An open grid: every cell walkable.
        gPathFinder->CreateGrid(cPathFinder::kMapWidth, cPathFinder::kMapHeight, nullptr);
        for (int type :
             {GameEvent::PersonArrived, GameEvent::PersonSentHome, GameEvent::PersonLeavesHome,
              GameEvent::WorkerCreated, GameEvent::ResourcesChanged, GameEvent::ResourcesAdded,
              GameEvent::ResourcesSpent})
            registry.Subscribe(type, &recorder);
        barn = new Map::cObject();
        barn->id = 1;
        barn->x = 100;
        barn->y = 300;
        barn->typeId = Map::mapNameId("building");
        barn->subTypeId = Map::mapNameId("barn");
        barn->supports[0] = gPoint{0, 40};
        gMap->AddObject(barn);
    }
    void TearDown() override
    {
        cMap::Destroy(); // the objects go before the level globals
        gWorkersController = nullptr;
        gResourceStore = nullptr;
        gWorkerBaseSpeed = savedSpeeds[0];
        gWorkerSpeed = savedSpeeds[1];
        MapTest::TearDown();
    }

    // A free Worker at a point, at home in the barn unless told otherwise, on the roster.
    Map::cPerson* AddWorker(int id, float x, float y, bool atHome = false,
                            const char* kind = "Worker")
    {
        auto* person = new Map::cPerson();
        person->id = id;
        person->x = x;
        person->y = y;
        person->homeId = barn->id;
        person->atHome = atHome;
        person->SetKind(Map::mapNameId(kind));
        gMap->AddObject(person);
        person->RegisterInLists(&registry);
        controller.roster.PushBack(id);
        return person;
    }
    // A subject with one work point below it, its repair time and cost, joined to the level.
    NotingSubject* AddSubject(int id, float x, float y, int repairMs, Game::cResources cost = {})
    {
        auto* subject = new NotingSubject();
        subject->id = id;
        subject->x = x;
        subject->y = y;
        subject->supports[0] = gPoint{0, 30};
        subject->operationTable.times[OperationKind::Repair] = repairMs;
        subject->operationTable.costs[OperationKind::Repair] = cost;
        gMap->AddObject(subject);
        subject->RegisterInLists(&registry);
        subject->OnLevelLoaded();
        return subject;
    }
    int Count(int type) const
    {
        int n = 0;
        for (const Game::cEvent& e : recorder.events)
            n += e.type == type;
        return n;
    }
    // Updates of 25 ms through the map until the condition holds (at most limit ms); the ms run.
    template <class Condition> int RunUntil(Condition done, int limit = 20000)
    {
        int ms = 0;
        while (!done() && ms < limit) {
            gMap->Update(25);
            ms += 25;
        }
        return ms;
    }

    Game::cResourceStore store;
    Game::cWorkersController controller;
    Map::cObject* barn = nullptr;
    float savedSpeeds[2] = {0.0f, 0.0f};
};
