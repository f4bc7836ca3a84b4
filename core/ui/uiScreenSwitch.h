// The screen switch and the deferred deletion of windows.
//
// A window may be taken out of the tree while its own code still runs (a screen switching to
// the next screen from its press handler, its update or its veil's draw). Such a window is
// unlinked at once and listed as retired; the game frame deletes the retired windows when the
// current update step, draw or routed input event has returned (uiDeleteRetiredWindows). Main
// thread only.
#pragma once

class UIWnd;

// Nothing without a root window. Unlinks every child of the root, first to last (the focus kept
// valid as uiRemoveChild keeps it), and retires them; then adds the screen (when not null) to
// the root. With destroyRoot (the program's end) the root becomes none at once and the root
// window is retired, to be deleted with every child by uiDeleteRetiredWindows; the screen is
// not added.
void uiSwitchScreen(UIWnd* screen, bool destroyRoot);

// Lists an unlinked window for deletion by uiDeleteRetiredWindows; nothing for null or for a
// window listed already.
void uiRetireWindow(UIWnd* window);
// Takes a window off the retired list (it is in use again); nothing when it is not listed.
void uiReviveWindow(UIWnd* window);
// Deletes every retired window, also those retired by the destructors it runs.
void uiDeleteRetiredWindows();
int uiRetiredWindowCount();
