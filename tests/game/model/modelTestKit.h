// Shared pieces of the game model tests: a level with map, open path grid, registry, store,
// workers controller, operations queue, balance (level time 300000, gold 150000, silver 220000,
// minute 12000) and the model subscribed as the level set-up does; objects that note the clicks,
// hovers and cancels they get; the hint marker.
#pragma once

#include "game/map/workTestKit.h"

#include "game/interface/cObjectHintMarker.h"
#include "game/map/cObjectFactory.h"
#include "engine/config/iniApi.h"
#include "game/model/cGameModel.h"
#include "game/model/cOperationsQueue.h"
#include "game/model/gameLevel.h"
#include "game/rules/cBalance.h"
#include "game/rules/gameModes.h"
#include "game/rules/gameScores.h"

#include <algorithm>
#include <string>
#include <vector>

// A subject that notes the model's calls and answers them as set per test.
class ClickSubject : public NotingSubject {
public:
    bool OnClick(bool) override
    {
        ++clicks;
        return accept;
    }
    bool CanCancelByClick() override { return cancellable; }
    void CancelOperation() override { ++cancels; }
    void OnMouseOut(gPoint) override { ++mouseOuts; }
    bool GetOperationCost(Game::cResources*, Game::cResources* spend, Game::cResources*) override
    {
        if (spend)
            *spend = cost;
        return false;
    }

    bool accept = true;
    bool cancellable = false;
    int clicks = 0;
    int cancels = 0;
    int mouseOuts = 0;
    Game::cResources cost;
};

class ModelTest : public WorkTest {
protected:
    void SetUp() override
    {
        WorkTest::SetUp();
        gBalance = &balance;
        gameBalanceDefaults(gBalance);
        balance.levelTime = 300000;
        balance.goldTime = 150000;
        balance.silverTime = 220000;
        balance.minuteTime = 12000;
        gOperationsQueue = &queue;
        gGameModel = &model;
        gameLoadLevelStep(1, 5, GameMode::Normal); // the level set-up's subscriptions
        for (int type :
             {GameEvent::LevelModelStarted, GameEvent::AllTasksCompleted, GameEvent::LevelLost,
              GameEvent::PlayStopped, GameEvent::GameMinute, GameEvent::LevelFinished,
              GameEvent::FirstWorkerFree, GameEvent::ShowQuestDialog, GameEvent::BarnEntranceOver,
              GameEvent::LevelTimerStarted, GameEvent::ShowResourceSource, GameEvent::Score3000})
            registry.Subscribe(type, &out);
    }
    void TearDown() override
    {
        cMap::Destroy();
        gGameModel = nullptr;
        gOperationsQueue = nullptr;
        gBalance = nullptr;
        work.Write("data/scores.ini", "");
        iniFreeAll();
        gameLoadScores();
        WorkTest::TearDown();
    }

    // The model started on level 1 with one free Worker at home and the first press given.
    void StartPlaying(int mode = GameMode::Normal)
    {
        AddWorker(10, 100, 340, true);
        gameStartLevelModel(1, mode);
        Act(Game::ActionKind::LevelStart);
        ASSERT_EQ(model.state, Game::ModelState::Playing);
    }
    void Act(int kind, int objectId = -1, int x = 0, int y = 0)
    {
        Game::cAction action;
        action.kind = kind;
        action.objectId = objectId;
        action.x = x;
        action.y = y;
        action.flag = 1;
        model.OnAction(action);
    }
    ClickSubject* AddClickSubject(int id, float x, float y, int workers = 1)
    {
        auto* subject = new ClickSubject();
        subject->id = id;
        subject->x = x;
        subject->y = y;
        subject->supports[0] = gPoint{0, 30};
        subject->requiredWorkers = workers;
        gMap->AddObject(subject);
        return subject;
    }
    // A map object of the type and section name (the sub-type as given) at a point.
    Map::cObject* AddNamed(int id, const char* type, const char* name, float x, float y,
                           const char* subType = "")
    {
        auto* object = new Map::cObject();
        object->id = id;
        object->x = x;
        object->y = y;
        object->typeId = Map::mapNameId(type);
        object->subTypeId = Map::mapNameId(subType);
        object->SetName(name);
        gMap->AddObject(object);
        return object;
    }
    // The object of a section of "data/maps/1/map.ini", made as the factory makes its type and
    // sub-type and loaded from it, at a point.
    Map::cObject* AddSource(int id, const char* name, float x, float y)
    {
        const std::string file = "data/maps/1/map.ini";
        const std::string type = iniGetString(file.c_str(), name, "type", "");
        const std::string subType = iniGetString(file.c_str(), name, "subType", "");
        cObjectFactory sourceFactory;
        Map::cObject* object = sourceFactory.Create(type.c_str(), subType.c_str());
        EXPECT_TRUE(object->LoadFromIni(file.c_str(), name));
        object->id = id;
        object->x = x;
        object->y = y;
        object->SetName(name);
        gMap->AddObject(object);
        return object;
    }
    Icon::cObjectHintMarker* AddMarker()
    {
        auto* marker = new Icon::cObjectHintMarker();
        marker->id = 900;
        marker->typeId = Map::mapNameId("icon");
        marker->subTypeId = Map::mapNameId("objectHintMarker");
        gMap->AddObject(marker);
        return marker;
    }
    // Runs the model for ms in 25 ms steps; the answers that were not 0, with the ms they came at.
    std::vector<std::pair<int, int>> Run(int ms)
    {
        std::vector<std::pair<int, int>> answers;
        for (int t = 25; t <= ms; t += 25)
            if (const int answer = model.Update(25))
                answers.emplace_back(t, answer);
        return answers;
    }
    std::vector<int> Heard() const { return out.Types(); }
    int HeardCount(int type) const
    {
        const std::vector<int> types = out.Types();
        return static_cast<int>(std::count(types.begin(), types.end(), type));
    }

    Game::cBalance balance;
    Game::cOperationsQueue queue;
    Game::cGameModel model;
    EventRecorder out;
};
