// Shared pieces of the economy object tests: a level with map, open path grid, registry, store
// and workers controller (the map tests' work kit), objects loaded from a level file, the
// effects the map spawned, and a take or repair carried through to its end.
#pragma once

#include "game/map/workTestKit.h"
#include "game/map/mapSoundCapture.h"

#include "game/fx/cEffect.h"
#include "game/model/cOperationsQueue.h"
#include "game/model/cProfile.h"
#include "game/rules/gameModes.h"

#include <cstring>
#include <string>


// Steps of 25 ms as the model runs them: the queue hands out workers, the map updates and
// animates; until the condition holds (at most limit ms). The ms run.
template <class Condition>
int economyRunWithQueue(Game::cOperationsQueue& queue, Condition done, int limit = 20000)
{
    int ms = 0;
    while (!done() && ms < limit) {
        queue.Update();
        gMap->Update(25);
        gMap->UpdateAnimations(25);
        ms += 25;
    }
    return ms;
}

class EconomyTest : public WorkTest {
protected:
    void SetUp() override
    {
        WorkTest::SetUp();
        for (int type :
             {GameEvent::ObjectCompleted, GameEvent::TimedWorkStarted, GameEvent::ObjectGathered,
              GameEvent::DrivenAway, GameEvent::SubjectClicked, GameEvent::NoPathFromBarn,
              GameEvent::OrderUnpaid, GameEvent::BonusNotNow, GameEvent::WorkerKindMissing,
              GameEvent::WarriorAttacksBonus, GameEvent::ExorcistCastsOnBonus,
              GameEvent::DragonBreathesFire})
            registry.Subscribe(type, &recorder);
        savedMode = cProfile::Instance()->mode;
        savedLevel = cProfile::Instance()->GetCurrentLevel();
        cProfile::Instance()->mode = GameMode::Normal;
        cProfile::Instance()->SetCurrentLevel(1, false);
        mapPlayedSounds().clear();
    }
    void TearDown() override
    {
        cProfile::Instance()->SetCurrentLevel(savedLevel, false);
        cProfile::Instance()->mode = savedMode;
        WorkTest::TearDown();
    }

    // An object of class T read from section name of a level file (written anew each time) holding the lines, with the
    // type and sub-type as the factory sets them, joined to the level and told the level loaded.
    template <class T>
    T* Load(const std::string& name, const char* typeText, const char* subTypeText,
            const std::string& lines, int id)
    {
        work.Write("data/maps/2/map.ini", "[" + name + "]\n" + lines);
        iniFreeAll();
        auto* object = new T();
        object->type.Set(typeText);
        object->typeId = Map::mapNameId(typeText);
        object->SetSubType(subTypeText);
        object->id = id;
        EXPECT_TRUE(object->LoadFromIni("data/maps/2/map.ini", name.c_str()));
        object->SetName(name.c_str());
        gMap->AddObject(object);
        object->RegisterInLists(&registry);
        object->OnLevelLoaded();
        return object;
    }
    // The effect objects on the map with the name.
    std::vector<Map::cEffect*> Effects(const char* name) const
    {
        std::vector<Map::cEffect*> found;
        for (int i = 0; i < gMap->Count(); ++i)
            if (auto* effect = dynamic_cast<Map::cEffect*>(gMap->At(i)))
                if (std::strcmp(effect->effectName.c_str(), name) == 0)
                    found.push_back(effect);
        return found;
    }
    // The recorded events of these types, in order.
    std::vector<int> Posted(std::initializer_list<int> types) const
    {
        std::vector<int> out;
        for (const Game::cEvent& e : recorder.events)
            for (int type : types)
                if (e.type == type)
                    out.push_back(e.type);
        return out;
    }
    // The same for the events about the object: GameEvent::ObjectRemoved counts only when it names
    // it.
    std::vector<int> PostedAbout(int objectId, std::initializer_list<int> types) const
    {
        std::vector<int> out;
        for (const Game::cEvent& e : recorder.events)
            for (int type : types)
                if (e.type == type && (type != 25 || e.objectId == objectId))
                    out.push_back(e.type);
        return out;
    }
    const Game::cEvent* Last(int type) const
    {
        for (auto it = recorder.events.rbegin(); it != recorder.events.rend(); ++it)
            if (it->type == type)
                return &*it;
        return nullptr;
    }
    // The player's order, the workers requested and the worker's arrival at its work point.
    void OrderAndArrive(Map::cSubjectObject* subject, Map::cPerson* worker)
    {
        ASSERT_TRUE(subject->OnClick(true));
        subject->RequestWorkers();
        ASSERT_EQ(subject->operation.state, Game::OperationState::Walking);
        ASSERT_EQ(worker->target, subject->id);
        worker->ResetAction(); // GameEvent::PersonArrived at the subject
        ASSERT_EQ(subject->operation.state, Game::OperationState::Arrived);
    }

    // Every object gone but a new barn; an empty roster; an open grid.
    void ClearLevel()
    {
        gMap->DeleteAll();
        controller.roster.Clear();
        barn = new Map::cObject();
        barn->id = 1;
        barn->x = 100;
        barn->y = 300;
        barn->typeId = Map::mapNameId("building");
        barn->subTypeId = Map::mapNameId("barn");
        barn->supports[0] = gPoint{0, 40};
        gMap->AddObject(barn);
        gPathFinder->CreateGrid(cPathFinder::kMapWidth, cPathFinder::kMapHeight, nullptr);
        worker = nullptr;
    }
    // ClearLevel and one free person of the kind at the point.
    void ClearLevelAndWorker(const char* kind = "Worker", float x = 500, float y = 400)
    {
        ClearLevel();
        worker = AddWorker(10, x, y, false, kind);
    }
    // The worker free again after its work.
    void ClearWorkers()
    {
        worker->state = Map::PersonState::Free;
        worker->target = -1;
    }

    // Steps of 25 ms, the map's update then its animations, until the condition holds (at most
    // limit ms); the ms run.
    template <class Condition> int Play(Condition done, int limit = 20000)
    {
        int ms = 0;
        while (!done() && ms < limit) {
            gMap->Update(25);
            gMap->UpdateAnimations(25);
            ms += 25;
        }
        return ms;
    }

    Map::cPerson* worker = nullptr;
    int savedMode = 0;
    int savedLevel = 1;
};
