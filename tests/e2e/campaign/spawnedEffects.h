// An effect the map spawns without a lifetime ends by itself. While a campaign slot is played,
// every map effect object the map spawned (one with no level section's name) that is playing with
// a lifetime of 0 or less is refused when its effect never ends: its particle file has an emitter
// that emits without end, or it is set to play again and again. It would stay for the rest of the
// level. The rule holds whatever shape the code that hands the lifetime takes (a constant, a sum,
// a choice, a function's answer): only what the map holds in play is looked at.
#pragma once

#include "e2e/campaign/lastingEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace spawnedEffects {

// Watches a slot's play: Frame after every frame, Report at the end.
class cWatch {
public:
    // Looks every map effect object over every lastingEffects::kScanFrames.
    void Frame(int level, int frame)
    {
        if (!pace.Due(frame))
            return;
        for (int i = 0; i < gMap->Count(); ++i) {
            auto* spawned = dynamic_cast<Map::cEffect*>(gMap->At(i));
            if (!spawned || spawned->IsRemoved() || spawned->name.Length() > 0 ||
                !lastingEffects::lastingNow(spawned->effect, spawned->lifetime))
                continue; // a level's effect object, or one that ends
            FxManager::cSimplePyro& effect = *spawned->effect;
            const lastingEffects::sEffectFile& file = lastingEffects::effectFile(effect.GetName());
            refused.insert("level " + std::to_string(level) + ": the map spawned " +
                           effect.GetName() + " (" + file.path + ") at (" +
                           std::to_string(std::lrintf(spawned->x)) + ", " +
                           std::to_string(std::lrintf(spawned->y)) + ") with the lifetime " +
                           std::to_string(spawned->lifetime) + ", and it never ends: " +
                           (file.endless ? "an emitter of its file emits without end"
                                         : "it plays again and again") +
                           "; an effect spawned without a lifetime (0 or less) must end by itself");
        }
    }

    void Report() const
    {
        for (const std::string& message : refused)
            ADD_FAILURE() << message;
    }

private:
    lastingEffects::cScanPace pace;
    std::set<std::string> refused; // each refusal once
};

} // namespace spawnedEffects
