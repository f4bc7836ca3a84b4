// The effects layer's start-up.
#include "game/fx/fxManager.h"

#include "core/fx/fxRegistry.h"
#include "engine/graphics/pyroLibrary.h"
#include "game/fx/cFireWorks.h"
#include "game/fx/cTaskEffect.h"

namespace FxManager {

namespace {

// Builds the effects layer in one pass: particle library, registry, then the two global sets.
constexpr const char* kEffectsIni = "data/fx/effects.ini";
constexpr const char* kFireWorksSection = "fireWorks";

} // namespace

void Init()
{
    pyroLoadLibrary();
    ResetPyroEffects();
    LoadPyroEffects();
    // Deleting a null pointer does nothing, so the first call and a repeated one take the same
    // path.
    delete gFireWorks;
    gFireWorks = new cFireWorks();
    gFireWorks->Load(kEffectsIni, kFireWorksSection);
    delete gTaskEffect;
    gTaskEffect = new cTaskEffect();
    CreateTaskFlares(gTaskEffect);
}

} // namespace FxManager
