// The level background and its caustic objects.
#include "game/map/cBack.h"

#include "game/map/cMap.h"

#include <cstdio>

namespace Map {

// Shows the caustic object that belongs to the playing background animation and hides the previous
// one, finding both by name on the map; a name that is not there is passed over.
void cBack::SetCausticHidden(int slot, bool hidden)
{
    if (!gMap)
        return;
    char causticName[32];
    std::snprintf(causticName, sizeof causticName, "BackCaustic%d", slot + 1);
    if (cObject* caustic = gMap->FindByName(causticName))
        caustic->SetHidden(hidden);
}

void cBack::SetAnimation(int slot, bool randomPhase)
{
    if (slot != currentAnim) {
        SetCausticHidden(currentAnim, true);
        SetCausticHidden(slot, false);
    }
    cObject::SetAnimation(slot, randomPhase);
}

void cBack::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    for (int i = 0; i < kObjectAnimSlots; ++i) {
        SetCausticHidden(i, true);
        // With slots 0 to 2 filled, i stops at 3 and slot 2 is played. Slot 0 is not tested for
        // being empty, so i - 1 cannot fall below 0.
        if (anims[i].id == 0 && i > 0) {
            SetAnimation(i - 1, false);
            break;
        }
    }
    timer.SetPeriod(1000);
}

bool cBack::Update(int dt)
{
    timer.Update(dt);
    return false;
}

} // namespace Map
