// Inside the window system: the modal list's entries, newest first, for the routers.
#pragma once

class UIWnd;

struct sUIModalEntry {
    UIWnd* window;
    sUIModalEntry* next;
};

sUIModalEntry* uiModalHead(); // null when the list is empty
