// The operation bar.
#include "game/interface/cBar.h"

#include "core/util/gameScreen.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grSprite.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace Icon {

// Shows the progress of timed work as a bar that fills. An event naming the parent object sets the
// timer's period, starts it and unhides the bar; Update advances the timer and hides the bar when
// it fires; Draw turns the timer's progress into the fill's width. The timer and the hidden flag
// are the shared state, and a stopped timer draws nothing even with the flag clear.
cBar::cBar()
{
    SetFlag(Map::OBJECT_CLICKABLE, false);
}

void cBar::OnEvent(const Game::cEvent& event)
{
    cIcon::OnEvent(event);
    if (event.type != GameEvent::TimedWorkStarted || event.objectId2 != parentId)
        return;
    timer.SetPeriod(event.param0);
    timer.Restart();
    SetHidden(false);
}

Map::cObject* cBar::Clone()
{
    auto* copy = new cBar(*this);
    copy->timer.Stop();
    return copy;
}

// Overridden so that a copy keeps the derived type; the base's Clone would make a plain cBar.
Map::cObject* cOperationBar::Clone()
{
    auto* copy = new cOperationBar(*this);
    copy->timer.Stop();
    return copy;
}

void cBar::SetHidden(bool hidden)
{
    SetFlag(Map::OBJECT_HIDDEN, hidden);
}

bool cBar::UpdateAnimation(int dt)
{
    return cIcon::UpdateAnimation(dt);
}

bool cBar::Update(int dt)
{
    if (timer.Update(dt))
        SetHidden(true);
    return false;
}

void cBar::Draw(const Map::sDrawContext* context)
{
    if (!Map::mapContextUsable(context) || timer.IsStopped())
        return;
    const gPoint point = ClampToScreen(gPoint{static_cast<int>(x) + context->x + gameSideOffset(),
                                              static_cast<int>(y) + context->y});
    anims[0].DrawAtInt(point);
    CBaseSprite* fill = anims[1].sprite;
    if (!fill)
        return;
    const int w = fill->GetWidth();
    const int h = fill->GetHeight();
    // Only this many pixel columns are drawn: a 50 wide sprite at progress 0.5 gives 25.
    const int part = static_cast<int>(std::lround(static_cast<float>(w) * timer.GetProgress()));
    grDrawSprite(Map::mapDefaultDrawState(), point.x - w / 2, point.y - h / 2, part, h, fill, 0, 0,
                 part, h, 0xFFFFFFFFu, anims[1].GetTime());
}

} // namespace Icon
