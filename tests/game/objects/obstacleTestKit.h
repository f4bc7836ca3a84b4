// Shared pieces of the obstacle tests (traps, wind holes, fires, ice stones, totems, seids,
// stones): the economy level, the obstacle sound script, a walk along a straight path, the game
// stream set up for a chosen draw and the events about an object.
#pragma once

#include "game/objects/economyTestKit.h"

#include "core/util/Random.h"
#include "game/map/pathTypes.h"
#include "game/model/cOperationsQueue.h"

#include <initializer_list>

class ObstacleTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        for (int type : {GameEvent::TotemDarkens, GameEvent::TotemBlownUp, GameEvent::SeidActivated,
                         GameEvent::DrumsBeat, GameEvent::WitchCasts, GameEvent::IndirectStarted,
                         GameEvent::IndirectCompleted, GameEvent::FireTorchOut,
                         GameEvent::IceStoneBroken, GameEvent::TrapCaught, GameEvent::TrapReleased})
            registry.Subscribe(type, &recorder);
        work.Write("data/obstacles/sounds.ini", "[CantDoOperation]\nsound0=Refuse\n");
        iniFreeAll();
        gOperationsQueue = &queue;
        registry.Subscribe(GameEvent::ObjectRemoved, &queue);
    }
    void TearDown() override
    {
        gOperationsQueue = nullptr;
        EconomyTest::TearDown();
    }

    // Persons made from now on walk at the speed (pixels per ms).
    static void WalkersAt(float speed)
    {
        gWorkerBaseSpeed = speed;
        gWorkerSpeed = speed;
    }
    // Steps of 25 ms as the model runs them: the queue hands out workers, the map updates and
    // animates; until the condition holds (at most limit ms). The ms run.
    template <class Condition> int Run(Condition done, int limit = 20000)
    {
        return economyRunWithQueue(queue, done, limit);
    }

    // The game stream set so that its next draw is r (0..32767): the state before the step
    // that makes r << 16.
    static void NextGameDrawIs(int32_t r)
    {
        const uint32_t a = 214013u;
        uint32_t inverse = a; // Newton's iteration for the inverse of a modulo 2^32
        for (int i = 0; i < 5; ++i)
            inverse *= 2u - a * inverse;
        Random::gGameState = ((static_cast<uint32_t>(r) << 16) - 2531011u) * inverse;
    }
    // The state the game stream has after one more draw.
    static uint32_t AfterOneDraw()
    {
        uint32_t state = Random::gGameState;
        Random::Step(state);
        return state;
    }
    static cPath Line(std::initializer_list<sPathPoint> points)
    {
        cPath path;
        for (const sPathPoint& p : points)
            path.PushBack(p);
        return path;
    }
    // The recorded events of the type about the object (objectId), in order.
    std::vector<Game::cEvent> About(int type, int objectId) const
    {
        std::vector<Game::cEvent> found;
        for (const Game::cEvent& e : recorder.events)
            if (e.type == type && e.objectId == objectId)
                found.push_back(e);
        return found;
    }
    // The types of the recorded events about the object (objectId) among these, in order.
    std::vector<int> TypesAbout(int objectId, std::initializer_list<int> types) const
    {
        std::vector<int> out;
        for (const Game::cEvent& e : recorder.events)
            for (int type : types)
                if (e.type == type && e.objectId == objectId)
                    out.push_back(type);
        return out;
    }
    std::vector<Game::cEvent> All(int type) const
    {
        std::vector<Game::cEvent> found;
        for (const Game::cEvent& e : recorder.events)
            if (e.type == type)
                found.push_back(e);
        return found;
    }

    Game::cOperationsQueue queue;
};
