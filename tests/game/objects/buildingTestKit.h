// Shared pieces of the building tests: a level with map, open path grid, registry, store and
// workers controller (workTestKit.h); a building loaded from a level section with its state
// icons, trumpets and focus marker as children; workers that arrive at once; the events posted.
#pragma once

#include "game/map/workTestKit.h"

#include "game/fx/cEffect.h"
#include "game/fx/cIcon.h"
#include "game/map/cObjectFactory.h"
#include "game/objects/buildings/cBuilding.h"

#include <algorithm>
#include <string>
#include <vector>

class BuildingTest : public WorkTest {
protected:
    void SetUp() override
    {
        WorkTest::SetUp();
        for (int type :
             {GameEvent::ObjectCompleted, GameEvent::UpgradeOrdered, GameEvent::BuildingUpgraded,
              GameEvent::BuildingBuilt, GameEvent::BuildingBroke, GameEvent::TimedWorkStarted,
              GameEvent::PersonCameOut, GameEvent::WarehouseLevel, GameEvent::NoPathFromBarn,
              GameEvent::UpgradeUnpaid, GameEvent::Dragon26Step, GameEvent::WaitingBuildingBuilt})
            registry.Subscribe(type, &recorder);
        work.Write("data/translation.ini", "#NAME_HUT=Hut\n");
        work.Write("data/buildings/sounds.ini",
                   "[Hut]\nsound0=Hammer\nisRepeat0=1\nperiod0=0.25\nsound1=Refuse\n");
        work.Write("data/buildings/buildings.ini", "[Hut]\nanimScript=data/buildings/hut.ini\n");
        work.Write("data/buildings/hut.ini", "[Idle]\n[WorkerOperation]\n[WorkerOperation2]\n"
                                             "[WorkerOperation3]\n[WorkerJoy]\nperiod=2000\n");
        // The persons the workers controller makes through the factory.
        std::string persons;
        for (const char* kind : {"Worker", "Warrior", "Cracksman", "Dragon", "DaughtersSpell"})
            persons += std::string("[") + kind + "1]\ntype=person\nsubType=" + kind + "\n";
        work.Write("data/person/persons.ini", persons);
        iniFreeAll();
        gObjectFactory = &factory;
        factory.nextId = 1000;
    }
    void TearDown() override
    {
        WorkTest::TearDown();
        gObjectFactory = nullptr;
    }

    // A building of class T loaded from section [Hut] (type building, sub-type given) at
    // (x, y) with the extra lines, given the id, joined to the level with its children and told
    // that the level is loaded.
    template <class T = Map::cBuilding>
    T* Load(const std::string& lines, const char* subType = "Hut", int id = 20, int x = 400,
            int y = 400)
    {
        work.Write("data/maps/9/map.ini", std::string("[Hut]\ntype=building\nsubType=") +
                                              subType + "\nx=" + std::to_string(x) +
                                              "\ny=" + std::to_string(y) +
                                              "\nname=#NAME_HUT\n" + lines);
        iniFreeAll();
        auto* building = new T();
        building->id = id;
        building->SetName("Hut");
        building->type.Set("building");
        building->typeId = Map::mapNameId("building");
        building->SetSubType(subType);
        EXPECT_TRUE(building->LoadFromIni("data/maps/9/map.ini", "Hut"));
        gMap->AddObject(building);
        int childId = id + 1;
        for (const char* icon : {"waitworkericon", "brokenicon", "upgradeicon"})
            AddChild(new Map::cIcon(), building, childId++, icon);
        for (const char* plain : {"UpgradeTrumpets", "focusMarker", "upgradeLevel", "hint"}) {
            Map::cObject* child = AddChild(new Map::cObject(), building, childId++, plain);
            child->SetHidden(true);
        }
        building->RegisterInLists(&registry);
        building->OnLevelLoaded();
        return building;
    }
    Map::cObject* AddChild(Map::cObject* child, Map::cObject* parent, int childId,
                           const char* subType)
    {
        child->id = childId;
        child->parentId = parent->id;
        child->SetSubType(subType);
        gMap->AddObject(child);
        return child;
    }
    Map::cIcon* Icon(Map::cObject* building, const char* subType)
    {
        return dynamic_cast<Map::cIcon*>(building->FindChildByName(subType));
    }
    Map::cObject* Child(Map::cObject* building, const char* subType)
    {
        return building->FindChildByName(subType);
    }
    // The events of a type, in posting order.
    std::vector<Game::cEvent> Events(int type) const
    {
        std::vector<Game::cEvent> found;
        for (const Game::cEvent& e : recorder.events)
            if (e.type == type)
                found.push_back(e);
        return found;
    }
    // The types of the buildings' own events posted since the mark (an index into the
    // journal), in order.
    std::vector<int> TypesSince(size_t mark) const
    {
        static const std::vector<int> own = {27, 29, 30, 31, 33, 51, 95, 112, 114, 234, 249};
        std::vector<int> types;
        for (size_t i = mark; i < recorder.events.size(); ++i)
            if (std::find(own.begin(), own.end(), recorder.events[i].type) != own.end())
                types.push_back(recorder.events[i].type);
        return types;
    }
    size_t Mark() const { return recorder.events.size(); }
    // Sends the record's workers and lets each of them arrive at once.
    void ArriveAll(Map::cBuilding* building)
    {
        building->RequestWorkers();
        const std::vector<int32_t> ids(building->operation.workers.begin(),
                                       building->operation.workers.end());
        for (int32_t person : ids)
            building->OnWorkerArrived(person);
    }
    // Steps of 25 ms on the building (or another object) alone until the condition holds (at
    // most limit ms); the ms taken.
    template <class Condition> int StepUntil(Map::cObject* building, Condition done,
                                             int limit = 20000)
    {
        int ms = 0;
        while (!done() && ms < limit) {
            building->Update(25);
            ms += 25;
        }
        return ms;
    }
    // The spawned effect objects named name, in map order.
    std::vector<Map::cEffect*> Effects(const char* name) const
    {
        std::vector<Map::cEffect*> found;
        for (int i = 0; i < gMap->Count(); ++i)
            if (auto* effect = dynamic_cast<Map::cEffect*>(gMap->At(i)))
                if (std::string(effect->effectName.c_str()) == name)
                    found.push_back(effect);
        return found;
    }

    cObjectFactory factory;
};
