// The frost over the screen.
#include "game/fx/cColdEffect.h"

#include "core/util/gameScreen.h"
#include "game/rules/cBalance.h"

namespace Map {

cColdEffect::cColdEffect() { SetFlag(OBJECT_CLICKABLE, false); }

void cColdEffect::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    // Without a balance record the period is 0, a case Draw has to test for.
    frostTimer.SetPeriod(gBalance ? gBalance->goldTime : 0);
    frostTimer.Restart();
}

bool cColdEffect::Update(int dt)
{
    cObject::Update(dt);
    if (frostTimer.Update(dt))
        frozen = true;
    return IsRemoved();
}

void cColdEffect::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    int alpha = 255;
    // The period is tested for 0 first because the fraction divides by it. With a period of 20000
    // and a value of 5000 the alpha is 0.25 x 255 = 63.75, cut to 63.
    if (!frozen)
        alpha = frostTimer.period == 0
                    ? 0
                    : static_cast<int>(static_cast<float>(frostTimer.value) /
                                       static_cast<float>(frostTimer.period) * 255.0f);
    anims[0].DrawScaledAlpha(gPoint{gameScreenWidth() / 2, gameScreenHeight() / 2}, alpha,
                             context->scaleX, context->scaleY);
}

} // namespace Map
