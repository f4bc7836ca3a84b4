// The five input routers: the modal windows first, newest first, then the root window.
#include "engine/ui/UIWnd.h"
#include "engine/ui/uiApi.h"
#include "engine/ui/uiModalList.h"

namespace {

// Offers the event through call(window) to each modal window, then to the root window. The
// next entry is taken before each call, so a window may leave the list while it handles it.
template <class Call> int Route(Call call)
{
    for (sUIModalEntry* e = uiModalHead(); e;) {
        sUIModalEntry* const next = e->next;
        if (const int answer = call(e->window))
            return answer;
        e = next;
    }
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
