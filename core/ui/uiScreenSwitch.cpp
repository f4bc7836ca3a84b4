// The screen switch and the retired-window list.
#include "core/ui/uiScreenSwitch.h"

#include "core/ui/uiTree.h"
#include "engine/ui/UIWnd.h"
#include "engine/ui/uiApi.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<UIWnd*>& RetiredWindows()
{
    static std::vector<UIWnd*> retired;
    return retired;
}

} // namespace

void uiRetireWindow(UIWnd* window)
{
    std::vector<UIWnd*>& retired = RetiredWindows();
    if (window && std::find(retired.begin(), retired.end(), window) == retired.end())
        retired.push_back(window);
}

void uiReviveWindow(UIWnd* window)
{
    std::vector<UIWnd*>& retired = RetiredWindows();
    retired.erase(std::remove(retired.begin(), retired.end(), window), retired.end());
}

void uiDeleteRetiredWindows()
{
    std::vector<UIWnd*>& retired = RetiredWindows();
    while (!retired.empty()) {
        std::vector<UIWnd*> batch;
        batch.swap(retired);
        for (UIWnd* window : batch)
            delete window;
    }
}

int uiRetiredWindowCount()
{
    return static_cast<int>(RetiredWindows().size());
}

void uiSwitchScreen(UIWnd* screen, bool destroyRoot)
{
    UIWnd* const root = uiRootWnd;
    if (!root)
        return;
    if (destroyRoot) {
        // The root may be updating the screen that asked for this: it goes at once and is
        // deleted, with every child, with the retired windows.
        uiRootWnd = nullptr;
        uiRetireWindow(root);
        return;
    }
    while (UIWnd* child = root->ChildAt(0)) {
        uiRemoveChild(root, child);
        if (child != screen)
            uiRetireWindow(child);
    }
    if (screen) {
        uiReviveWindow(screen);
        root->AddChild(screen);
    }
}
