// Menu::UIComics: a comic of a type (0 and 1 the intro, 2..6 after levels 4, 18, 28, 37 and
// 45), played from one node animation whose tracks "track1", "track2" ... are its pages. Pages
// turn when their track has played; "Prev" and "Next" page, "Skip" (or "Play") and a released Esc
// finish; after its own 1000 ms fade-out the next update hands over to OnComicsFinished.
//
// Fade states: 0 fading in, 1 shown, 2 fading out.
#pragma once

#include "core/ui/uiNewAnimPart.h"
#include "engine/ui/UIWnd.h"

#include <cstdint>

namespace Menu {

class UIComics : public UIWnd {
public:
    static UIComics* Create(int type); // loaded from "data/menu/comics.ini" [Main]

    // The window; its veil "Fade" (1000 ms from black); "Prev", "Next", "Skip"; the animation
    // of section "Comics<type>"; page 1; the name "Comics" and the shift to the screen.
    void Load(const char* file, const char* section) override;
    // Shown: Esc jumps to the last page and finishes; every release clicks. Then the children.
    int OnRelease(int code, int point) override;
    int OnMouseMove(int buttons, int point) override; // the pointer tracked, then the base
    int OnCommand(UIWnd* sender) override;
    // Finished: OnComicsFinished (1). Shown: the time runs, the page turns at its track's end
    // (Finish after the last). Then the windows.
    int Update(int ms) override;
    // The animation's sound keys since the last draw, the animation at (512 + side offset, 384),
    // then the windows over it.
    int Draw() override;

    // With the track "track<n>": its sounds stopped, the track selected, the time at its start,
    // "Prev" and "Next" enabled as pages lie before and after; true. Else nothing, false.
    bool ShowPage(int n);
    void Finish();     // the veil to black, the sounds stopped, fade state 2
    void SkipToLast(); // the last page with a track shown

    int32_t fadeState = 0;
    int32_t page = 1;
    int32_t comicType = 0;
    bool finished = false;
    Core::sUINewAnimPart animation; // anim (none without an "anim" key), name, folder
    float time = 0.0f;              // seconds
    float lastDrawnTime = -1.0f;

private:
    bool HasPage(int n) const;
    void EnableButton(const char* name, bool enabled);
};

} // namespace Menu
