// The reflection.
#include "game/fx/cReflection.h"

#include "core/util/Random.h"
#include "engine/config/iniApi.h"
#include "game/fx/fxObjectDraw.h"

namespace Map {

// Shows a picture with an opacity read from the level file, starting its animation at a random
// point so that several reflections do not move in step.
cReflection::cReflection() { SetFlag(OBJECT_CLICKABLE, false); }

bool cReflection::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    // A section without the key gives 0, replacing the member's initial 255.
    alpha = iniGetInt(file, section, "Alpha", 0);
    return true;
}

void cReflection::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    Core::cAnimationPlayer& player = CurrentPlayer();
    // Decorative: the silent stream, so the game stream does not move.
    player.Start(Random::get(player.timer.period, true));
}

void cReflection::Draw(const sDrawContext* context)
{
    if (mapContextUsable(context))
        fxDrawCurrentScaled(*this, *context, alpha);
}

} // namespace Map
