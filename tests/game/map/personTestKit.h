// Shared pieces of the walking tests: the open level of the work tests with the workers' speeds
// set, paths written as point lists, link objects of a type and sub-type, the walk animation
// record and updates of the person in 25 ms steps.
#pragma once

#include "workTestKit.h"

#include "core/anim/cAnimationManager.h"
#include "core/fx/cSimplePyro.h"
#include "game/map/mapLevel.h"
#include "game/objects/bonuses/cSlowDown.h"
#include "game/objects/bonuses/cWindHole.h"

#include <initializer_list>
#include <type_traits>

// A trap that notes whom it was asked to catch and where that person stood.
class NotingTrap : public Map::cSlowDown {
public:
    void TryCatchWorker(Map::cPerson* person) override
    {
        asked.push_back({person->id, person->x, person->y});
    }
    struct Ask {
        int personId;
        float x, y;
    };
    std::vector<Ask> asked;
};

class WalkTest : public WorkTest {
protected:
    void SetUp() override
    {
        WorkTest::SetUp();
        SetSpeeds(0.1f, 0.1f);
        for (int type :
             {GameEvent::PersonStartsWalk, GameEvent::PersonWalkedStep, GameEvent::AquamanMoved})
            registry.Subscribe(type, &recorder);
    }
    static void SetSpeeds(float base, float current)
    {
        gWorkerBaseSpeed = base;
        gWorkerSpeed = current;
    }
    static cPath Path(std::initializer_list<sPathPoint> points)
    {
        cPath path;
        for (const sPathPoint& p : points)
            path.PushBack(p);
        return path;
    }
    // A plain or given object of the type and sub-type with a bound box (a wind hole's wind area
    // too), added to the map.
    template <class T = Map::cObject>
    T* AddLink(int id, const char* type, const char* subType, float x, float y, int halfX,
               int halfY)
    {
        auto* object = new T();
        object->id = id;
        object->typeId = Map::mapNameId(type);
        object->subTypeId = Map::mapNameId(subType);
        object->x = x;
        object->y = y;
        object->boundXS = halfX;
        object->boundYS = halfY;
        if constexpr (std::is_base_of_v<Map::cWindHole, T>) {
            object->aboundXS = halfX; // a wind hole's area is its own
            object->aboundYS = halfY;
        }
        gMap->AddObject(object);
        return object;
    }
    // A registry record "Walk" of 8 frames over 800 ms, given to the walking actions in every
    // direction.
    const Core::cAnimationPlayer* GiveWalkAnimation(Map::cPerson* person)
    {
        AddAnimations({{"Walk", 800}});
        Core::cAnimationPlayer* record = Core::gAnimationManager.Get("Walk");
        record->frames = 8;
        for (int action : {PersonAction::Move, PersonAction::MoveWithBag})
            for (Core::cAnimationPlayer& player : person->animations[action].players)
                player = *record;
        return record;
    }
    // Steps of 25 ms of the person alone until the condition holds (at most limit ms); the ms.
    template <class Condition> int Step(Map::cPerson* person, Condition done, int limit = 20000)
    {
        int ms = 0;
        while (!done() && ms < limit) {
            person->Update(25);
            ms += 25;
        }
        return ms;
    }
    std::vector<Game::cEvent> Events(int type) const
    {
        std::vector<Game::cEvent> found;
        for (const Game::cEvent& e : recorder.events)
            if (e.type == type)
                found.push_back(e);
        return found;
    }
};
