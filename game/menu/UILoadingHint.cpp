// The loading hint window.
#include "game/menu/UILoadingHint.h"

#include "core/ui/uiLoader.h"
#include "engine/base/strText.h"
#include "engine/config/locText.h"

namespace Menu {

namespace {

constexpr const char* kHintsFile = "data/menu/LoadingHints/hints.ini";

} // namespace

UILoadingHint* UILoadingHint::Create(int hint)
{
    auto* window = new UILoadingHint(hint);
    window->Load(kHintsFile, "Main");
    return window;
}

void UILoadingHint::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
    // Hint 0 makes no text child at all, so the window shows only its own layout.
    if (hintNumber != 0) {
        if (UIWnd* text = uiCreateChildFromIni(this, file, "text", true)) {
            // Hint 3 gives the key "#HINT3". The longest 32-bit number takes 11 characters with
            // its sign, so 5 + 11 + 1 = 17 bytes fit.
            char key[24];
            strPrintf(key, sizeof(key), "#HINT%d", hintNumber);
            text->SetTextUtf8(locGetTextUtf8(key, ""));
        }
    }
    SetName("Hint");
}

} // namespace Menu
