// UILogo: the logo screen, the first screen of the application. Each logo screen shows one
// section of "data/logo/logo.ini" (counted from 0 in file order, "Main" counting like any
// other): the window its keys describe, made by the layout loader, and the sound named by its
// "sound" key; it stays "show_time" ms (0 or absent: 7000) from its creation, then fades out and
// the next index follows. A key or mouse button skips at once, without a fade-out. A screen
// whose section makes no window (past the last section, or a section without a known type)
// ends the chain: it opens the application loading through the opener the game set.
#pragma once

#include "core/ui/UIMenuWithFade.h"

#include <cstdint>

struct sSound;

class UILogo : public Core::UIMenuWithFade {
public:
    using tOpener = void (*)();

    ~UILogo() override; // stops and releases its sound

    // A new logo screen for the index-th section.
    static UILogo* Create(int index);
    // The game's opener of the application-loading screen (null: none, as at start).
    static void SetApplicationLoadingOpener(tOpener opener);

    int OnPress(int code, int point) override; // the next logo at once; 1
    // The windows first; then no logo window: the application loading opens (1); shown past
    // the show time: the fade-out starts, state 2 (1); else 0.
    int Update(int ms) override;
    int Draw() override;     // UIWnd::Draw; 0 whatever it answered
    void OnClosed() override; // the next logo

    static constexpr const char* kFile = "data/logo/logo.ini";
    static constexpr int kDefaultShowTime = 7000;

    int32_t m_logoIndex = 0;
    int32_t m_showTime = 0;
    sSound* m_sound = nullptr;
};
