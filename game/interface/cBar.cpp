// The progress bar stand-in.
#include "game/interface/cBar.h"

#include "core/util/gameScreen.h"
#include "engine/graphics/CBaseSprite.h"
#include "game/rules/gameEvents.h"

namespace Icon {

void cBar::OnEvent(const Game::cEvent& event)
{
    cIcon::OnEvent(event);
    if (event.type != GameEvent::TimedWorkStarted || parentId == -1 || event.objectId != parentId)
        return;
    timer.SetPeriod(event.param0);
    timer.Restart();
    SetHidden(false);
    Show();
}

bool cBar::Update(int dt)
{
    const bool removed = cIcon::Update(dt);
    if (timer.Update(dt)) {
        SetHidden(true);
        Hide();
    }
    return removed;
}

void cBar::Draw(const Map::sDrawContext* context)
{
    if (!Map::mapContextUsable(context))
        return;
    const gPoint point = ClampToScreen(gPoint{static_cast<int>(x) + gameSideOffset() + context->x,
                                              static_cast<int>(y) + context->y});
    const float scale = objectScale * context->scaleX;
    anims[0].DrawScaledAlpha(point, context->alpha, scale, objectScale * context->scaleY);
    float progress = timer.GetProgress();
    progress = progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress);
    // The fill keeps its left edge where the full bar's is.
    const int width = anims[1].sprite ? anims[1].sprite->GetWidth() : 0;
    const int shift = static_cast<int>(static_cast<float>(width) * scale * (1.0f - progress) / 2.0f);
    anims[1].DrawScaledAlpha(gPoint{point.x - shift, point.y}, context->alpha, scale * progress,
                             objectScale * context->scaleY);
}

} // namespace Icon
