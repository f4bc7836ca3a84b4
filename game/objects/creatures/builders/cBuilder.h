// Map::cBuilder (level type "builder"): a builder of the builders' scene. When the main builder it
// serves calls (GameEvent::MainBuilderCalls with his name id) it walks to its first house, builds
// it for 10000 ms (GameEvent::BuilderWorks to the house), walks to its second house, builds it and
// walks back to where it stood when the level was loaded. Its animations are directional sets of
// "data/creatures/builders/builders.ini". Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/cDirectionalAnimation.h"
#include "game/map/cObject.h"
#include "game/objects/creatures/wild/cCreatureWalker.h"

#include <cstdint>

namespace Map {

// Kinds of the builder's animation (one directional set each).
enum : int {
    BUILDER_IDLE0 = 0,
    BUILDER_IDLE1 = 1,
    BUILDER_MOVE = 2,
    BUILDER_BUILD0 = 3,
    BUILDER_BUILD1 = 4,
    BUILDER_KINDS = 5,
};

constexpr float kBuilderWalkSpeed = 0.245f; // pixels per ms
constexpr int kBuilderBuildMs = 10000;
constexpr int kBuilderHouses = 2;
constexpr const char* kBuildersFile = "data/creatures/builders/builders.ini";

class cBuilder : public cObject {
public:
    cBuilder(); // the walker plays the move set

    // ---- Overrides ----------------------------------------------------------------------------
    void OnEvent(const Game::cEvent& event) override; // 157 naming its main builder: StartWalk
    bool LoadFromIni(const char* file, const char* section) override; // + the three names
    void SaveToIni(const char* file) override; // + the three names
    // The start point, the shared support-point counter back to 0, an idle kind at a random frame.
    void OnLevelLoaded() override;
    bool Update(int dt) override; // the walk and the building
    void Draw(const sDrawContext* context) override;
    bool UpdateAnimation(int dt) override; // the player of (animKind, direction) only
    void RegisterInLists(Game::cEventRegistry* registry) override; // 157 only
    // The five sets of builders.ini; the object's keys anim0..anim20 are not read.
    bool LoadAnimationsFromIni(const char* file, const char* section) override;

    // ---- Own operations -----------------------------------------------------------------------
    // The player of (kind, d) at the frame, started (mapStartPlayerAtFrame).
    void SetKindAnimation(int kind, int d, int frame);
    // The walk's direction: with restart the move player of the current segment's direction
    // from frame 0; otherwise the one the walker turned to at the last waypoint (its frame
    // carried over).
    void FaceWalkDirection(bool restart);
    // To the house of houseIndex (its next support point, walk mode 1), or home (startPoint,
    // walk mode 3) once both are done or without a name; nothing without a path finder.
    void StartWalk();
    // A build kind facing the house, GameEvent::BuilderWorks, 10000 ms, "BuildersWork".
    void StartBuilding();
    // The house of houseIndex on the map; null without a map, a name or such an object.
    cObject* FindHouse() const;
    Core::cAnimationPlayer& Player(int kind, int d);

    // ---- Data, in order -----------------------------------------------------------------------
    gPoint startPoint{0, 0};
    Core::cTimer buildTimer;
    int32_t animKind = BUILDER_IDLE0;
    cDirectionalAnimation anims[BUILDER_KINDS];
    int32_t direction = kWalkerStartDirection;
    cCreatureWalker walker{kBuilderWalkSpeed, 0, WalkerMode::Own, false};
    gFixedString<32> mainBuilderName;
    gFixedString<32> houseNames[kBuilderHouses];
    int32_t houseIndex = 0; // 2 once both houses are built

    // The support point of a house the next walk takes; every builder's link sets it to 0.
    static int32_t sNextSupportPoint;

private:
    void Rest(); // an idle kind from frame 0 in the current direction
    bool HasHouseName() const; // houseIndex names a house (0 or 1, not empty)
};

} // namespace Map
