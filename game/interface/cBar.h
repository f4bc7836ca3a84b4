// Icon::cBar and Icon::cOperationBar: the progress bar over a map object while a timed work
// phase of its owner runs (event 51 naming the owner: period param0). The object factory
// subscribes the bars to event 51.
//
// Stand-in of the in-level interface's bars: shown for the phase, hidden when it ends; draws
// slot 0 and slot 1 filled by the progress.
#pragma once

#include "core/util/cTimer.h"
#include "game/fx/cIcon.h"

namespace Icon {

class cBar : public Map::cIcon {
public:
    cBar() = default;

    // The base's; event 51 whose objectId is the parent: the timer restarts with period param0
    // and the bar is shown.
    void OnEvent(const Game::cEvent& event) override;
    // The base's; hidden when the timer ends. The removed bit.
    bool Update(int dt) override;
    // Slot 0, then slot 1 scaled across by the progress, left edges together.
    void Draw(const Map::sDrawContext* context) override;

    Core::cTimer timer;
};

class cOperationBar : public cBar {
public:
    cOperationBar() = default;
};

} // namespace Icon
