// Map::cFishingPlace (type FishingPlace): a food source fished `gatherValue` at a time until
// `resourceMax` has been taken, regrowing for `growingPeriod` ms between catches. Its look is a
// node animation (`newAnim`, read with `animationDirectory`) whose node "fishing1" shows while
// it is ready and "fishing0" while it regrows; the current node's name followed by "H" shows
// while the place is highlighted. Nodes the animation lacks are skipped.
//
// Stages: 0 ready, 1 fishing, 2 regrowing, 3 exhausted. Game-loop thread only.
#pragma once

#include "engine/base/gFixedString.h"
#include "game/objects/buildings/cFoodBush.h"

#include <cstdint>

class N_Animation;

namespace Map {

namespace FishingStage {
enum : int { Ready = 0, Fishing = 1, Regrowing = 2, Exhausted = 3 };
}

class cFishingPlace : public cFoodBush {
public:
    ~cFishingPlace() override; // the node animation

    // The subject's keys, then resourceMax, growingPeriod, gatherValue, animationDirectory and
    // newAnim; the node animation with "fishing0" hidden and "fishing1" current.
    bool LoadFromIni(const char* file, const char* section) override;
    bool OnClick(bool byPlayer) override; // refused unless ready
    StartAnswer TryStartOperation(bool byPlayer) override; // work order 2, 0, 3
    void GetHintKeys(const char** title, const char** spend, const char** stock) override;
    bool GetOperationCost(Game::cResources* gain, Game::cResources* spend,
                          Game::cResources* stock) override;
    bool IsOperable() override; // stock left, ready or regrowing
    // Ready: slot 0, the sound "Fishing", the cargo, stage 1.
    bool OnWorkerArrived(int32_t personId) override;
    // The finished catch: taken grows, GameEvent::ObjectGathered; regrowing ("fishing0") while
    // stock is left, else closed for good. The regrowth's end: ready ("fishing1"). Then the
    // subject's update.
    bool Update(int dt) override;
    bool UpdateAnimation(int dt) override; // the play time, restarting after the node's length
    void Draw(const sDrawContext* context) override;

    // Hides the current node and shows the named one as current; a missing node is skipped
    // (the current one stays).
    void SwitchNode(const char* name);
    // The node named as the current one followed by "H"; null when there is none.
    N_Animation* HoverNode();

    int32_t resourceMax = 0;
    int32_t taken = 0;
    float playTime = 0.0f; // s
    N_Animation* tree = nullptr;
    N_Animation* currentNode = nullptr;
    float nodeDuration = 0.0f; // s, of the current node
    gFixedString<100> newAnim;
    gFixedString<100> animationDirectory;
};

} // namespace Map
