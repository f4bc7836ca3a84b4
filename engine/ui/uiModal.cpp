// The modal list: windows that see every input event before the root window, newest first.
#include "engine/ui/uiApi.h"
#include "engine/ui/uiModalList.h"

namespace {

// Holds the window list and a stack of open walks, linked through outer. A new window goes in
// front of the head, so a walk already open does not reach it. Removal repairs those walks before
// it frees the entry.
sUIModalEntry* gHead = nullptr;
sUIModalWalk* gWalks = nullptr; // the innermost open walk

} // namespace

sUIModalEntry* uiModalHead()
{
    return gHead;
}

void uiModalBeginWalk(sUIModalWalk* walk)
{
    walk->next = gHead;
    walk->outer = gWalks;
    gWalks = walk;
}

void uiModalEndWalk(sUIModalWalk* walk)
{
    if (gWalks == walk)
        gWalks = walk->outer;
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
            // Outer walks are checked too, because a nested route may unlink the entry an outer
            // one visits next.
            for (sUIModalWalk* walk = gWalks; walk; walk = walk->outer)
                if (walk->next == entry)
                    walk->next = entry->next;
            delete entry;
            return;
        }
    }
}
