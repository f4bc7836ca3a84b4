// Menu::UILevelMenu: the level map. A horizontally scrolling map with fifty level buttons, the
// stars on a bar, the nine collection items, scroll arrows, "Menu" and "Play". Decides which
// slots are open, reveals a bonus slot whose star threshold was crossed since the map was last
// shown, keeps the selection and stores the chosen level in the profile before it fades out.
#pragma once

#include "core/ui/UIMenuWithFade.h"
#include "core/util/cTimer.h"
#include "game/menu/cArrowMotion.h"

namespace FxManager {
class cBezierPyro;
}

namespace Menu {

class UIGlobalMapTotemInfo;
class UICollectionItemInfo;
class UILevelMenuButton;

// The reveal of a bonus slot, step by step.
enum class RevealState : int32_t {
    None = 0,      // no reveal: the map takes input
    Scrolling = 1, // the map scrolls to the revealed button
    Showing = 2,   // the effect flies to it (2000 ms)
    Settling = 3,  // the button opened; 500 ms more
};

class UILevelMenu : public Core::UIMenuWithFade {
public:
    ~UILevelMenu() override; // the reveal effect
    void Load(const char* file, const char* section) override;
    int OnPress(int code, int point) override;   // ignored during a reveal
    int OnRelease(int code, int point) override; // ignored during a reveal
    int OnMouseMove(int buttons, int point) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int ms) override;
    int Draw() override; // then the reveal effect over everything
    void OnClosed() override; // the chosen level, or the main menu

    // ---- New virtual operations ----------------------------------------------------------------
    // Collection item (0..8) at slot position p, open when found.
    virtual void AddCollectionButton(int item, int position);

    void Play();
    void UpdateArrows();

    UIGlobalMapTotemInfo* levelInfo = nullptr;
    UICollectionItemInfo* itemInfo = nullptr;
    UILevelMenuButton* selected = nullptr;
    Core::cTimer selectTimer;
    int pointerX = 0;
    int pointerY = 384;
    cArrowMotion leftArrow;
    cArrowMotion rightArrow;
    int mapProgress = 0;
    int revealDistance = 0;
    RevealState revealState = RevealState::None;
    Core::cTimer revealTimer;
    FxManager::cBezierPyro* revealEffect = nullptr;
    UILevelMenuButton* revealed = nullptr;
    Core::cTimer mapTrackTimer;
    bool levelChosen = false;

private:
    // The steps of Load, in order.
    void AddCollection(); // the nine collection buttons and the item panel (hidden)
    // The frame's children and both arrows with their glow; the scroll frame (null without one).
    UIWnd* AddFrameChildren(const char* file);
    // The level panel (hidden), the screen's width, the stars shown first set once.
    void PrepareScroll(UIWnd* scroll);
    // The level of each slot (slotLevel[1..50]); the map's stars in the current mode.
    int ReadSlotLevels(const char* file, int* slotLevel);
    // The fifty slot buttons: open, selected or revealed.
    void AddLevelButtons(const char* file, UIWnd* scroll, const int* slotLevel, int mapTotal);
    void ShowMapStars(int mapTotal);                     // "StarBar" and "StarNum"
    void AddCharacters(const char* file, UIWnd* scroll); // of the levels won
    // The held pictures and the map back's progress track (moving on after 500 ms when grown).
    void ShowMapProgress(UIWnd* scroll);
    // The selected button scrolled to the centre, else the first slot selected when playable.
    void ScrollToSelection(UIWnd* scroll);
    void PrepareReveal(); // the reveal's effect and scroll distance
    // Shifted to the screen; the scroll frame, "Menu" and "Play" moved for the side offset.
    void ShiftForSide(UIWnd* scroll);

    UIWnd* ScrollFrame();
    UIWnd* MapBack();
    void ShowItemInfo(UIWnd* button);
    void ShowLevelInfo(UILevelMenuButton* button);
    void UpdateReveal();
    void Select(UILevelMenuButton* button);
};

} // namespace Menu
