// Menu::UICollectionItemInfo: the collection item panel of the level map, faded in over a
// collection button: the item's name and the stars still needed, or the hint where to find
// it, or nothing more once found.
#pragma once

#include "core/util/cTimedValue.h"
#include "engine/base/gFixedString.h"
#include "engine/ui/UIWnd.h"

namespace Menu {

class UICollectionItemInfo : public UIWnd {
public:
    // The panel's keys; "Name", "Hint", "Stars", "StarsNum" (moved) and "Frame" (not moved),
    // whose size becomes the panel's.
    void Load(const char* file, const char* section) override;
    int Update(int ms) override;
    int Draw() override; // at the fade's alpha

    void ShowNeed(const char* itemName, int starsNeeded, int x, int y);
    void ShowHint(const char* itemName, const char* itemHint, int x, int y);
    void ShowFound(const char* itemName, int x, int y);
    void Hide();

    gFixedString<101> name;
    gFixedString<101> hint;
    Core::cTimedValue fade;

private:
    void ShowName(const char* itemName, int frameHeight, int x, int y);
};

} // namespace Menu
