// Menu::UIPromoMenu: the promotion list, a fading screen of up to 30 entry buttons read from
// "data/menu/UIPromoMenu_content.ini" (or "..._content2.ini" when the `promo` setting is 2).
// An entry opens its web link; hovering one shows a hint panel (title and text from the legacy
// translation file) that fades in and out. "PromoExit" fades the screen out, and its end is
// reported to the owner (the screen itself as the command), which deletes the screen.
#pragma once

#include "core/ui/UIMenuWithFade.h"
#include "core/util/cTimedValue.h"
#include "engine/base/gFixedString.h"

#include <memory>
#include <vector>

namespace Menu {

constexpr const char* kPromoFile = "data/menu/UIPromoMenu.ini";
constexpr const char* kPromoContentFile = "data/menu/UIPromoMenu_content.ini";
constexpr const char* kPromoContent2File = "data/menu/UIPromoMenu_content2.ini";
constexpr int kPromoMaxEntries = 30;
constexpr uint32_t kPromoHighlight = 0x001E1E10u; // (30, 30, 16) added to a hovered entry

struct sPromoEntry {
    gFixedString<500> url;   // empty: the button opens nothing
    gFixedString<100> title; // key of the hint title
    gFixedString<100> info;  // key of the hint text
    UIWnd* button = nullptr; // a child of the screen
};

class UIPromoMenu : public Core::UIMenuWithFade {
public:
    // Loaded from "data/menu/UIPromoMenu.ini" [Main] and shifted to the screen; the caller
    // sets itself as its parent and deletes it when it reports itself.
    static UIPromoMenu* Create();
    ~UIPromoMenu() override;

    // The screen and its veil; the entries; "Text", "PromoExit", "Back"; the hint windows
    // "Hint" (ignoring input), "HintText" (30 px narrower), "HintTextTitle", kept outside the
    // children and hidden; named "PromoMenu".
    void Load(const char* file, const char* section) override;
    // Sections "Content1".."Content30" of the file until one has an empty `ignore`: url, title,
    // info and the button made from the section.
    void LoadEntries(const char* file);
    int OnMouseMove(int buttons, int point) override; // the hint follows the hovered entry
    int OnCommand(UIWnd* sender) override;
    int Update(int ms) override; // the hint's fade, then the screen
    // The screen; while shown the active or pressed entries once more, brightened; the hint.
    int Draw() override;
    void OnClosed() override; // the screen reported to its parent

    sPromoEntry* EntryOf(const UIWnd* button);

    std::vector<sPromoEntry> entries;
    std::unique_ptr<UIWnd> hint, hintText, hintTitle;
    UIWnd* hovered = nullptr; // the entry button under the pointer
    Core::cTimedValue hintAlpha;

private:
    void ShowHint(const sPromoEntry& entry);
    void FadeHint(float from, float to);
};

} // namespace Menu
