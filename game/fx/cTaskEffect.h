// The task flares: five path effects of "TaskFlare"; a free one flies from a point of the map
// to the row of a task in the task list whenever a task advances. Flights run at half speed
// (2000 ms for the flares' 1000 ms paths). The game's task effect is owned through gTaskEffect:
// made by FxManager::Init, deleted when the game data is released, null before and after.
#pragma once

#include "core/util/mathPoint.h"

namespace FxManager {

class cBezierPyro;

constexpr int kTaskFlareCount = 5;

class cTaskEffect {
public:
    cTaskEffect() = default; // no flares until CreateTaskFlares
    virtual ~cTaskEffect();  // deletes the flares
    cTaskEffect(const cTaskEffect&) = delete;
    cTaskEffect& operator=(const cTaskEffect&) = delete;

    // Every flare updated with elapsed * 1000 / 2000 (seconds): true when none is flying.
    bool Update(float elapsed);

    cBezierPyro* m_flares[kTaskFlareCount] = {};
    float m_timeFactor = 2000.0f;
};

extern cTaskEffect* gTaskEffect;

// Makes the five flares of a task effect (the path effect's defaults: 1000 ms, stop at end).
void CreateTaskFlares(cTaskEffect* effect);
// The first stopped flare (strict) flies from `from` to `to`: a path bending from the start
// towards the screen's top-left corner onto the target, swinging out to the right and back.
// None free, or no task effect: nothing.
void LaunchTaskFlare(const gPointF& from, const gPointF& to);
// The five flares of the global task effect, when there is one.
void RenderTaskEffects();

} // namespace FxManager
