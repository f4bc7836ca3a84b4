// The modal list: windows that see every input event before the root window, newest first.
#include "engine/ui/uiApi.h"
#include "engine/ui/uiModalList.h"

namespace {

sUIModalEntry* gHead = nullptr;

} // namespace

sUIModalEntry* uiModalHead()
{
    return gHead;
}

void uiAddModal(UIWnd* window)
{
    if (!window)
        return;
    for (sUIModalEntry* e = gHead; e; e = e->next)
        if (e->window == window)
            return;
    gHead = new sUIModalEntry{window, gHead};
}

void uiRemoveModal(UIWnd* window)
{
    for (sUIModalEntry** link = &gHead; *link; link = &(*link)->next) {
        if ((*link)->window == window) {
            sUIModalEntry* const entry = *link;
            *link = entry->next;
            delete entry;
            return;
        }
    }
}
