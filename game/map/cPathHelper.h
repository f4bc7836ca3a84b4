// Map::cPathHelper: a guiding flare ("TaskFlare") that shuttles along the terrain path between
// two named objects, its target and its arrow. It starts when the target is completed, gathered
// or driven away (GameEvent::ObjectCompleted, GameEvent::ObjectGathered, GameEvent::DrivenAway
// naming the target) and stops when the arrow is clicked (GameEvent::SubjectClicked naming the
// arrow). It crosses teleporters as persons do. Not clickable. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "engine/base/gPoint.h"
#include "game/map/cObject.h"
#include "game/map/cPathFollower.h"

#include <cstdint>

namespace FxManager {
class cSimplePyro;
}

namespace Map {

class cPathHelper : public cObject {
public:
    static constexpr float kFlareSpeed = 0.1f; // pixels per ms
    static constexpr int32_t kTeleportMs = 300;

    cPathHelper();
    ~cPathHelper() override; // the flare
    cPathHelper(const cPathHelper&) = delete;
    cPathHelper& operator=(const cPathHelper&) = delete;

    // ---- Overrides of Map::cObject ------------------------------------------------------------
    // The object's handling; then 27, 83 and 108 naming the target start the flare from A to B,
    // 111 naming the arrow stops it. An empty name matches no event.
    void OnEvent(const Game::cEvent& event) override;
    // The object's keys, then target and arrow.
    bool LoadFromIni(const char* file, const char* section) override;
    // While active: teleporters, the follower and the flare's place, the turn at each end; the
    // flare advances; then the object's update.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override; // the flare
    // The object's; with both names set, A and B from the named objects (position plus support
    // point 0); the flare made.
    void OnLevelLoaded() override;
    // GameEvent::SubjectClicked, GameEvent::DrivenAway, GameEvent::ObjectGathered and
    // GameEvent::ObjectCompleted, in this order.
    void RegisterInLists(Game::cEventRegistry* registry) override;

    // ---- Virtual operations added, in slot order ----------------------------------------------
    virtual const char* GetTargetName();
    virtual void SetTargetName(const char* text);
    virtual const char* GetArrowName();
    virtual void SetArrowName(const char* text);

    // ---- Data, in order -----------------------------------------------------------------------
    gFixedString<100> targetName;
    gFixedString<100> arrowName;
    gPoint pointA;
    gPoint pointB;
    FxManager::cSimplePyro* flare = nullptr; // owned
    bool active = false;
    bool goingBack = false; // walking from B to A
    cPathFollower follower;
    Core::cTimer teleportTimer;
    int32_t teleporterId = -1; // the teleporter being crossed
    bool inTeleporter = false;

private:
    // The flare on a new terrain path from one point to another at the flare's speed.
    void WalkBetween(gPoint from, gPoint to);
    gPointF FlarePoint() const;
    void PlaceFlare(gPointF point);
};

} // namespace Map
