// Shared pieces of the repairable barrier tests: the obstacle kit with the barrier sound
// sections and the path cells of a rectangle.
#pragma once

#include "game/objects/obstacleTestKit.h"

#include "game/map/cPathFinder.h"

class BarrierTest : public ObstacleTest {
protected:
    void SetUp() override
    {
        ObstacleTest::SetUp();
        for (int type : {GameEvent::DoorOpened})
            registry.Subscribe(type, &recorder);
        work.Write("data/obstacles/sounds.ini",
                   "[CantDoOperation]\nsound0=Refuse\n[barricade]\nsound0=BarricadeWork\n"
                   "[doors]\nsound0=DoorsCreak\n[gatewall]\nsound0=GateRepair\n"
                   "[caveblock]\nsound0=CaveDig\n[cavecover]\nsound0=CoverFall\n");
        iniFreeAll();
    }
    bool Blocked(int x, int y) const
    {
        return (gPathFinder->Record(cPathFinder::ColumnOf(x), cPathFinder::RowOf(y), 0).walkClass &
                PATH_WALK_OBSTACLE) != 0;
    }
};
