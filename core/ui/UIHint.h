// Core::UIHint ("hint"): a tooltip text that fades in a while after Show and fades out on Hide.
// Loaded from any section it is named "Hint", so that its owner finds it by that name.
//
// Layout keys: the static text's, "period" (ms of the fade in and out), "timeout" (ms between
// Show and the start of the fade-in). Phases: 0 waiting or fading in, 1 fading out, 2 shown,
// 3 hidden (not drawn). The window alpha follows the fade.
#pragma once

#include "core/util/cTimer.h"
#include "engine/ui/UITextStatic.h"

namespace Core {

enum : int32_t { HINT_FADING_IN = 0, HINT_FADING_OUT = 1, HINT_SHOWN = 2, HINT_HIDDEN = 3 };

class UIHint : public UITextStatic {
public:
    UIHint() = default;
    ~UIHint() override = default;

    void Load(const char* file, const char* section) override; // keys, then the name "Hint"
    int Update(int ms) override; // the delay and fade, the alpha, then UIWnd::Update's answer
    int Draw() override;         // hidden phase: nothing; else as the static text; 0

    // Hidden only: the text, then the delay before the fade-in starts.
    void Show(const char16_t* text);
    // Fades out: over the whole fade when shown or still waiting, over the rest of the fade-in
    // while fading in.
    void Hide();

    int32_t m_phase = HINT_HIDDEN;
    cTimer m_fade;
    int32_t m_fadeLength = 0;
    cTimer m_delay;
};

} // namespace Core
