// The five input routers: the modal windows first, newest first, then the root window.
#include "engine/ui/UIWnd.h"
#include "engine/ui/uiApi.h"
#include "engine/ui/uiModalList.h"

namespace {

// Offers the event through call(window) to each modal window, then to the root window. The
// walk steps past each entry before its call and past any entry a handler unlinks, so windows
// may leave the list (or be destroyed) while one handles the event.
template <class Call> int Route(Call call)
{
    sUIModalWalk walk;
    uiModalBeginWalk(&walk);
    while (sUIModalEntry* const entry = walk.next) {
        walk.next = entry->next;
        if (const int answer = call(entry->window)) {
            uiModalEndWalk(&walk);
            return answer;
        }
    }
    uiModalEndWalk(&walk);
    return uiRootWnd ? call(uiRootWnd) : 0;
}

} // namespace

int uiRoutePress(int code, int point)
{
    return Route([&](UIWnd* w) { return w->OnPress(code, point); });
}

int uiRouteRelease(int code, int point)
{
    return Route([&](UIWnd* w) { return w->OnRelease(code, point); });
}

int uiRouteChar(int character, int lParam)
{
    return Route([&](UIWnd* w) { return w->OnChar(character, lParam); });
}

int uiRouteMouseMove(int buttons, int point)
{
    return Route([&](UIWnd* w) { return w->OnMouseMove(buttons, point); });
}

int uiRouteWheel(float notches, int raw, int point)
{
    return Route([&](UIWnd* w) { return w->OnWheel(notches, raw, point); });
}
