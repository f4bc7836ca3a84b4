// cMap: the level's object container, reached through gMap (null outside a level). It owns
// every map object from AddObject to its deletion, finds objects, removes them with their
// children at the end of the update step in which they were marked, updates, sorts and draws
// them, shakes the whole map and spawns one-shot effects and the flying witch.
//
// Files: cMap.cpp (life, adding, finding), cMap_update.cpp (update, removal, shake),
// cMap_draw.cpp (order, drawing, picking), cMap_spawn.cpp (effects, the flying witch).
// Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gPoint.h"
#include "game/map/cObjectList.h"

#include <cstdint>
#include <vector>

class cArenaAllocator;
namespace Map {
class cEffect;
}

class cMap : public cObjectList {
public:
    static constexpr int32_t kShakePeriod = 70; // ms per swing

    cMap();
    ~cMap(); // deletes the objects still present (DeleteAll)
    cMap(const cMap&) = delete;
    cMap& operator=(const cMap&) = delete;

    // ---- Start-up and shut-down ---------------------------------------------------------------
    // Stage 0: the object factory with the child tables of the four icons files (buildings,
    // bonus, obstacles, person) and the workers' speed ("vel" of [Worker] in "data/balance.ini");
    // stage 1: the fog object for 1366 x 768. Other stages do nothing.
    static void Init(int stage);
    // Deletes the factory (tooltip panel, child tables and their templates) and the fog.
    static void ReleaseFactoryAndFog();

    // ---- The level's map ---------------------------------------------------------------------
    // Creates gMap (both arrays empty, 300 reserved), the path finder gPathFinder (no grid yet)
    // and the level arena gLevelArena. An existing map is destroyed first.
    static void Create();
    // Stops the fireworks show at once, deletes every object (in draw order: unsubscribed, then
    // deleted by its ownership bits), frees the map, the path finder and the level arena.
    static void Destroy();
    // Every object in draw order unsubscribed and deleted; both arrays empty.
    void DeleteAll();

    // ---- Objects -------------------------------------------------------------------------------
    // -1 for null. Appends the object to both arrays (id order kept), sets its debugDraw from the
    // debug switches, posts GameEvent::ObjectJoinedMap (objectId); the object's id.
    int32_t AddObject(Map::cObject* object);
    Map::cObject* FindById(int32_t id) const; // null for -1
    Map::cObject* FindByType(const char* type, const char* subType) const;
    Map::cObject* FindByName(const char* name) const;
    // The clickable object drawn last whose HitTest takes the map point; null when none.
    Map::cObject* PickObject(gPoint point) const;
    // GetHeightOffsetAt of the first "brokenPath" object whose HitTest takes the point; 0 when none.
    float GetWalkHeightAt(gPoint point) const;
    // Marks (set) or clears the object's obstacle rectangle ((int)x + obstacleX ± obstacleXS,
    // (int)y + obstacleY ± obstacleYS) on its obstacleLayer in the path grid, side bands
    // included; nothing for an unknown id or without a path finder.
    void MarkObstacle(int32_t id, bool set);
    // Marks the object and, depth first, every object whose parent chain leads to it as removed
    // (an obstacle's rectangle cleared first); each object at most once per call. Nothing is
    // freed; id -1 marks nothing.
    void DeleteWithChildren(int32_t id);
    // Takes every removed object out of both arrays, unsubscribes and deletes it.
    void PurgeRemoved();

    // ---- Loading (cMap_load.cpp, cMap_link.cpp) ------------------------------------------------
    // One of the map's n + 3 loading steps (n sections, mapBeginLevel): steps below n make the
    // object of the next section; step n reads the path grid from the level stream's tail; step
    // n + 2 finds the night object, loads the fog and adds it, links the objects, counts the fog
    // areas and adds the hint marker. Nothing without the path finder, the map or the fog. False.
    static bool LoadStep(const char* path, int step);
    // The object of the section with its children, added in the order made; nothing without the
    // factory or for a section without a type.
    void LoadObjectFromIni(const char* path, const char* section);
    // Sorts, tells every object OnLevelLoaded, hands the barn and the other buildings to the path
    // finder's watch, asks for a path from the barn to every bonus and broken path (filling the
    // cache) and lets the path finder revalidate.
    void LinkObjects();

    // ---- Per step and frame --------------------------------------------------------------------
    // The shake, then every object's Update in draw order (objects added meanwhile included); an
    // object removed or answering true goes with its children in the purge that ends the step.
    void Update(int dt);
    void UpdateAnimations(int dt);    // UpdateAnimation of every object not removed
    void UpdateAfterLevelEnd(int dt); // UpdateAfterLevelEnd of every object not removed
    // Sorts the draw order, then marks the rectangle of every obstacle.
    void Sort();
    // Sorts, then draws every object neither hidden nor removed with the shake's offset; then
    // DrawDebug of every object.
    void Draw();

    // ---- Shake ---------------------------------------------------------------------------------
    // Strong: amplitude 15, damping 0.9; weak: 3 and 0.8. The swing timer restarts at 0.
    void StartShake(bool strong);
    // amplitude x value / period truncated; 0 while the period is 0.
    int32_t GetShakeOffset() const;

    // ---- Spawning ------------------------------------------------------------------------------
    // A heap effect object playing the named particle effect on layer at point for lifetime ms
    // (0 or less: no limit), subscribed to GameEvent::FeatherPicked and GameEvent::BerriesPicked;
    // null for an empty name.
    Map::cEffect* SpawnEffect(const char* name, int32_t layer, int32_t lifetime, gPoint point);
    // The flying witch from [FlyingWitch] of "data/flyingwitch/flyingwitch.ini", added without an
    // id and told OnLevelLoaded.
    Map::cObject* SpawnFlyingWitch();

    int32_t shakeAmplitude = 0; // pixels; 0 while still
    float shakeDamping = 0.0f;
    Core::cTimer shakeTimer;    // counts up, period 70 while shaking

private:
    void DeleteWithChildrenVisit(int32_t id, gArray<Map::cObject*>& visited);
    void StepShake(int dt);

    std::vector<uint8_t> m_liveAfterTurn; // Update's scratch: 1 for an object live after its turn
};

// The draw comparator: visible before hidden, then lower layer, smaller y, smaller x, lower id.
bool mapDrawsBefore(const Map::cObject* a, const Map::cObject* b);

extern cMap* gMap;                   // the level's map; null outside a level
extern cArenaAllocator* gLevelArena; // the level arena; null outside a level
