// Interface::UIGameMessage: the "Message" window of the in-level interface, the start message
// (its child "Start") whose alpha pulses 0, 255, 0 over a second, then rests at 0 for half a
// second, for ever. The pulse runs only while the window is shown; the root decides when.
#pragma once

#include "core/util/cPeriodicTimer.h"
#include "engine/ui/UIWnd.h"

namespace Interface {

class UIGameMessage : public UIWnd {
public:
    static constexpr int kPulsePeriod = 1000; // ms: 0 -> 255 -> 0
    static constexpr int kPulsePause = 500;   // ms at 0 between runs

    ~UIGameMessage() override = default;

    // The window keys, the child "Start" offset by the window, the name "Message", focus 0,
    // the pulse started.
    void Load(const char* file, const char* section) override;
    int Update(int ms) override; // the pulse while shown, then the window's own update
    // Nothing while hidden; otherwise the window and its children take the pulse's alpha.
    int Draw() override;

    int PulseAlpha() const; // the pulse's value rounded

    Core::cPeriodicTimer pulse;
};

} // namespace Interface
