// Inside the window system: the modal list's entries, newest first, for the routers.
#pragma once

class UIWnd;

struct sUIModalEntry {
    UIWnd* window;
    sUIModalEntry* next;
};

sUIModalEntry* uiModalHead(); // null when the list is empty

// A router's walk over the list: the entry it visits next. While a walk is open, unlinking
// that entry moves the walk past it, so a handler may take any window off the list (its own or
// another, also by deleting it). Walks nest (a handler may route another event).
struct sUIModalWalk {
    sUIModalEntry* next;
    sUIModalWalk* outer;
};
void uiModalBeginWalk(sUIModalWalk* walk); // walk->next = the head; opens the walk
void uiModalEndWalk(sUIModalWalk* walk);   // closes the innermost walk, which must be walk
