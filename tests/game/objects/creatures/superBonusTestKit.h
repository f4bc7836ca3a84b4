// Shared pieces of the tests of the creatures only a drinker clears: the building kit's level
// with an operations queue, the tavern and a creature of class T loaded from its own section.
// The current level is put back after each test.
#pragma once

#include "game/objects/buildingTestKit.h"

#include "game/map/mapSoundCapture.h"
#include "game/model/cOperationsQueue.h"
#include "game/model/cProfile.h"
#include "game/objects/buildings/cTavern.h"
#include "game/objects/creatures/sea/cSuperBonus.h"
#include "game/rules/cEventRegistry.h"

#include <string>
#include <vector>

class SuperBonusTest : public BuildingTest {
protected:
    void SetUp() override
    {
        BuildingTest::SetUp();
        gOperationsQueue = &queue;
        for (int type :
             {GameEvent::ObjectReachableAgain, GameEvent::ObjectGathered, GameEvent::DrivenAway,
              GameEvent::WorkerKindMissing, GameEvent::MermanUnderwaterStep,
              GameEvent::SuperBonusTaken, GameEvent::TreeFolkCast})
            registry.Subscribe(type, &recorder);
        AddAnimations({{"Beast_Idle", 1000}, {"Beast_Act", 800}, {"Beast_Sleep", 900}});
        savedLevel = cProfile::Instance()->GetCurrentLevel();
        mapPlayedSounds().clear();
    }
    void TearDown() override
    {
        cProfile::Instance()->SetCurrentLevel(savedLevel, false);
        cMap::Destroy();
        gOperationsQueue = nullptr;
        BuildingTest::TearDown();
    }
    Map::cTavern* LoadTavern(const std::string& keys = "")
    {
        return Load<Map::cTavern>(keys, "tavern", 20);
    }
    // A creature of class T at (700, 400) from section [Beast1] of that type with the lines,
    // joined to the map and the registry and told that the level is loaded.
    template <class T> T* Creature(const char* type, const std::string& lines, int id = 60)
    {
        work.Write("data/maps/9/beast.ini",
                   std::string("[Beast1]\ntype=") + type + "\nx=700\ny=400\n" + lines);
        iniFreeAll();
        auto* creature = new T();
        creature->id = id;
        creature->type.Set(type);
        creature->typeId = Map::mapNameId(type);
        EXPECT_TRUE(creature->LoadFromIni("data/maps/9/beast.ini", "Beast1"));
        creature->SetName("Beast1");
        gMap->AddObject(creature);
        creature->RegisterInLists(&registry);
        creature->OnLevelLoaded();
        return creature;
    }
    // A super bonus of the worker kind at (700, 400): Gold 5 for a Food 2 take
    // (OperationKind::GetResource), Food 9 for the repair (OperationKind::Repair).
    Map::cSuperBonus* Beast(const char* kind, int id = 60)
    {
        return Creature<Map::cSuperBonus>(
            "superbonus",
            std::string("workerType=") + kind +
                "\nresource=Gold\nresourceValue=5\n"
                "anim0=Beast_Idle\nanim1=Beast_Act\nanim2=Beast_Sleep\n"
                "Person_Get_Resource_Time=1000\nPerson_Get_Resource_Time_Food=2\n"
                "Person_Repair_Time=3000\nPerson_Repair_Time_Food=9\n"
                "Person_Uprade2_Time_Food=4\n",
            id);
    }

    Game::cOperationsQueue queue;
    int savedLevel = 1;
};
