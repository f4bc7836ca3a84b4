// Core::cWndManager: the in-game layout editor. Screens and panels register with it (AddWindow)
// with the INI file they were loaded from; it lists them and their children, lets a developer
// mark children with the keyboard, move, resize and centre them with the arrow keys, the mouse
// and letter keys, and writes positions and sizes back into the layout file.
//
// The game keeps one editor pointer, gWndManager, and registers its screens only while it is
// set; nothing in the game makes the editor, so it stays null there. A build that makes the
// editor (a child of the root window, say) gets it working as described here.
//
// Shown, the editor covers the game screen and the keys navigate its lists: up and down choose
// an entry, right enters it; inside, up and down choose a child, Enter marks or unmarks a named
// child, "A" marks every named child, "Z" clears the marks, left leaves. Hidden, the keys act on
// the marked children of the current entry in the key mode held: none (arrows move by a pixel,
// "X" and "Y" centre on the game screen), Tab (the left button places them at the mouse), Shift
// (arrows resize) or "S" (arrows resize sprite windows' sprites); Space saves every named child,
// "0" the marked ones. Selections and marks are child indices, checked against the window's
// children whenever they are used.
#pragma once

#include "engine/ui/UIWnd.h"

#include <cstdint>
#include <vector>

namespace Core {

struct sWndManagerEntry {
    UIWnd* window = nullptr;
    char path[256] = {};          // the layout file; empty when none was given
    int32_t selected = -1;        // the selected child; -1 while choosing an entry
    int32_t relativeToWindow = 0; // positions saved relative to the window's position
    int32_t relativeToCentre = 0; // positions saved relative to the window's centre
    std::vector<int32_t> marks;   // marked child indices
};

class cWndManager : public UIWnd {
public:
    // Key modes, held while their key is down.
    enum : int32_t { MODE_NONE = 0, MODE_TAB = 1, MODE_SHIFT = 2, MODE_S = 3 };

    ~cWndManager() override;

    void Load(const char* file, const char* section) override; // its own window keys
    int OnPress(int code, int point) override;   // the editor's keys, then UIWnd::OnPress
    int OnRelease(int code, int point) override; // ends a key mode, then UIWnd::OnRelease
    int OnMouseMove(int buttons, int point) override; // its children track the mouse
    int Draw() override;                              // shown: its lists; then UIWnd::Draw

    // Appends an entry (no selected child, no marks); the first one becomes current when none
    // was.
    void AddWindow(UIWnd* window, const char* path, int relativeToWindow, int relativeToCentre);
    // Removes the window's entry; a current entry at or behind it moves one back. Nothing for
    // null or a window without entry.
    void RemoveWindow(UIWnd* window);
    // Writes x and y (and xs, ys where the section has them, xsSpr, ysSpr of sprite windows) of
    // the current entry's named children (with onlyMarked, the marked ones) into their
    // sections of the entry's layout file, and saves it. Nothing without a current entry with
    // a path.
    void SaveLayout(bool onlyMarked);

    std::vector<sWndManagerEntry*> m_entries;
    int32_t m_current = -1;
    int32_t m_keyMode = MODE_NONE;

private:
    sWndManagerEntry* Current();
    void Navigate(sWndManagerEntry& entry, int code);
    void Edit(sWndManagerEntry& entry, int code, int point);
    void DropStaleMarks(sWndManagerEntry& entry);
    bool IsMarked(const sWndManagerEntry& entry, int child) const;
};

// The game's layout editor; null unless a build makes one.
extern cWndManager* gWndManager;

} // namespace Core
