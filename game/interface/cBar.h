// Icon::cBar and Icon::cOperationBar: the bar over a map object that fills while the workers'
// operation on it runs. GameEvent::TimedWorkStarted whose second object id is the bar's parent
// shows the bar for the work duration (further value 1); the object factory subscribes the bars to
// GameEvent::TimedWorkStarted. Created hidden and not clickable; cOperationBar adds nothing.
#pragma once

#include "core/util/cTimer.h"
#include "game/fx/cIcon.h"

namespace Icon {

class cBar : public Map::cIcon {
public:
    cBar(); // hidden, not clickable, the timer stopped

    // The base's; then GameEvent::TimedWorkStarted naming the parent as its second object: the
    // timer's period becomes the duration, it restarts from 0 and the bar is shown.
    void OnEvent(const Game::cEvent& event) override;
    cObject* Clone() override; // same flags, the timer stopped
    void SetHidden(bool hidden) override;
    bool UpdateAnimation(int dt) override;
    // The timer; when it fires the bar hides itself. Never removed by its update.
    bool Update(int dt) override;
    // Nothing while the timer is stopped. Slot 0 (the frame) at the clamped screen point, then
    // the left part of slot 1's sprite (width x elapsed / period) from the frame's left edge.
    void Draw(const Map::sDrawContext* context) override;

    Core::cTimer timer;
};

class cOperationBar : public cBar {
public:
    cOperationBar() = default;
    cObject* Clone() override;
};

} // namespace Icon
