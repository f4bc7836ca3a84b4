// Shared pieces of the creature tests: the economy kit's level, a game model whose ambient-sound
// timer the test sets, and the game stream's draws as the game log records them.
#pragma once

#include "game/objects/economyTestKit.h"

#include "core/util/Random.h"
#include "core/util/dbgLog.h"
#include "game/map/cFog.h"
#include "game/model/cGameModel.h"

#include <sstream>
#include <string>
#include <vector>

class CreatureTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        for (int type : {GameEvent::CreatureClicked1, GameEvent::CreatureClicked2,
                         GameEvent::CreatureClicked3, GameEvent::CreatureClicked4})
            registry.Subscribe(type, &recorder);
        gGameModel = &model;
        ClearLevel();
    }
    void TearDown() override
    {
        gGameModel = nullptr;
        EconomyTest::TearDown();
    }
    // A plain object with work point 0 (0, 20) under the section name, on the map.
    Map::cObject* NamedTarget(const char* name, int id, float x, float y)
    {
        auto* target = new Map::cObject();
        target->id = id;
        target->x = x;
        target->y = y;
        target->supports[0] = gPoint{0, 20};
        target->SetName(name);
        gMap->AddObject(target);
        return target;
    }
    // The ambient-sound timer runs out in this step (or not).
    void AmbientDue(bool due) { model.ambientSoundDue = due; }
    // The recorded events of the type, in order.
    std::vector<Game::cEvent> Heard(int type) const
    {
        std::vector<Game::cEvent> found;
        for (const Game::cEvent& e : recorder.events)
            if (e.type == type)
                found.push_back(e);
        return found;
    }

    // The game log opened before and closed after what runs; the kinds of the logged draws in
    // order ("get", "getPeriod", "getPeriodf").
    template <class Run> std::vector<std::string> LoggedDraws(Run run)
    {
        dbgLogOpen("log.txt");
        dbgLogEnable();
        run();
        dbgLogClose();
        std::vector<std::string> kinds;
        std::istringstream lines(work.Read("log.txt"));
        const std::string mark = "[Random - ";
        for (std::string line; std::getline(lines, line);) {
            const size_t at = line.find(mark);
            if (at == std::string::npos)
                continue;
            const size_t end = line.find(' ', at + mark.size());
            kinds.push_back(line.substr(at + mark.size(), end - at - mark.size()));
        }
        return kinds;
    }

    // The fog's grid made for the whole screen and closed everywhere.
    static void CoverWithFog(Map::cFog& fog)
    {
        fog.Grid().Init(1366, 768);
        for (int row = 0; row < fog.Grid().Rows(); ++row)
            for (int column = 0; column < fog.Grid().Columns(); ++column)
                for (bool lower : {false, true})
                    fog.Grid().SetAlpha(column, row, lower, 255);
    }

    Game::cGameModel model;
};
