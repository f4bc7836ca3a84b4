// Map::cBarrikade (level type "brokenPath", sub-types "barrikada1" to "barrikada4"): a barricade
// in the workers' way that one worker blows up. The work always lasts 1000 ms (÷ speed); its
// end lights a 2000 ms fuse, whose end frees the path, posts GameEvent::ObjectCompleted and fades
// the barricade out in 200 ms. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kBarricadeWorkMs = 1000;
constexpr int32_t kBarricadeFuseMs = 2000;
constexpr int32_t kBarricadeFadeMs = 200;

class cBarrikade : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, then soundKey, which names the sound set's section.
    bool LoadFromIni(const char* file, const char* section) override;
    OperationStatus GetOperationStatus() override; // the subject's
    // The subject's; the sounds; the fuse's end blows the barricade up; a finished work lights
    // the fuse.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override; // the subject's with a usable context
    // The kind id; slot 0 from a random phase.
    void OnLevelLoaded() override;
    void RequestWorkers() override;  // the subject's
    void CancelOperation() override; // the record cancelled, the unreachable sign hidden
    bool IsOperable() override;      // true
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    // Title "#OBJECT_HINT_GET"; spend "#OBJECT_HINT_SPEND" when the repair costs anything.
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetBlockedHint() override; // the subject's
    // The bomb set: "SetupBomb", the bomber, closed, "Explosion_Smoke" for 2000 ms.
    bool OnWorkerArrived(int32_t personId) override;
    // The repair time forced to 1000 ms and the workers delivered; work order (3, 28, 2).
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Data, in order -----------------------------------------------------------------------
    gFixedString<100> soundKey;
    Core::cObjectSounds barricadeSounds;
    Core::cTimer fuseTimer;
    int32_t bomber = -1;

private:
    void Explode();
};

} // namespace Map
