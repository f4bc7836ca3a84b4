// Menu::UICollectionMenu: the collection screen, a hidden child "CollectionMenu" of the in-level
// interface. Shown for a found item (SetItem, Restart): the page alone for 1800 ms, then the
// item's picture, title and hint. "Continue" or Esc report it to the parent (play resumes) and
// hide it.
#pragma once

#include "core/util/cTimer.h"
#include "engine/ui/UIWnd.h"

#include <cstdint>

namespace Menu {

constexpr const char* kCollectionMenuFile = "data/menu/collectionMenu.ini";
constexpr int kCollectionItems = 9;
constexpr int kCollectionRevealMs = 1800;

class UICollectionMenu : public UIWnd {
public:
    // The window; "Continue"; per item i (1..9) "CollectionImage<i>", "CollectionHint<i>",
    // "CollectionTitle<i>"; "Back" (children at their own positions); named "CollectionMenu";
    // shifted right by the side offset.
    void Load(const char* file, const char* section) override;
    int OnPress(int code, int point) override; // the children's, then Esc closes
    int OnRelease(int code, int point) override;
    int OnMouseMove(int buttons, int point) override;
    int OnCommand(UIWnd* sender) override; // "Continue" closes; every command goes on
    void Restart() override; // shown, children restarted, every item transparent, timer 1800 ms
    int Update(int ms) override; // the stored item revealed when the timer fires
    int Draw() override;

    // The item to reveal, 0..8; another index is logged and reveals nothing.
    virtual void SetItem(int index);

    UIWnd* pictures[kCollectionItems] = {};
    UIWnd* hints[kCollectionItems] = {};
    UIWnd* titles[kCollectionItems] = {};
    Core::cTimer revealTimer;
    int32_t item = 0; // -1: none

private:
    void Report(); // to the parent, then hidden
};

} // namespace Menu
