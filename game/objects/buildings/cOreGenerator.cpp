// The ore generator's work scripts and smoke.
#include "game/objects/buildings/cOreGenerator.h"

#include "core/fx/cSimplePyro.h"
#include "game/objects/economyLevel.h"

namespace Map {

// Adds smoke or bubbles and level-dependent work scripts to a generator. The effect made here,
// after any earlier one in slot 1 is deleted, is started by StartWorkAnimation and stopped by
// SetState, so loading has to come before work.
bool cOreGenerator::LoadFromIni(const char* file, const char* section)
{
    if (!cBuildingGenerator::LoadFromIni(file, section))
        return false;
    if (effects[1])
        effects[1]->Delete();
    effects[1] = new FxManager::cSimplePyro(economyIsUnderwaterLevel() ? "OreGeneratorBubbles"
                                                                       : "OreGeneratorSmoke");
    return true;
}

void cOreGenerator::StartWorkAnimation()
{
    scripts[kScriptWorkerOperation].SetState(0, "WorkerOperation");
    scripts[kScriptIdle].SetState(0, "Idle");
    StartEffect(1);
    // The scripts add up: level 0 runs one worker script, level 1 two and level 2 or higher three,
    // all beside the idle one.
    if (upgradeLevel >= 1)
        scripts[kScriptWorkerOperation2].SetState(0, "WorkerOperation2");
    if (upgradeLevel >= 2)
        scripts[kScriptWorkerOperation3].SetState(0, "WorkerOperation3");
}

void cOreGenerator::SetState(int newState, bool flag)
{
    cBuildingGenerator::SetState(newState, flag);
    if (newState == BuildingState::Building || newState == BuildingState::Upgrading ||
        newState == BuildingState::Repairing)
        StopEffect(1);
}

} // namespace Map
