// Message boxes: one modal box with the Win32 type and result numbers.
//
// With a display that a person sees, the box is SDL's message box. Without one (no video,
// or the offscreen or dummy driver) the caption and text go to stderr and the default
// button is the answer. A hook replaces both, for tests and the scripted harness.
#pragma once

#include <functional>
#include <string>

// Box types (the low four bits of the type); other bits: default button, icons (ignored).
constexpr unsigned OS_MB_OK = 0;
constexpr unsigned OS_MB_OKCANCEL = 1;
constexpr unsigned OS_MB_ABORTRETRYIGNORE = 2;
constexpr unsigned OS_MB_YESNOCANCEL = 3;
constexpr unsigned OS_MB_YESNO = 4;
constexpr unsigned OS_MB_RETRYCANCEL = 5;
constexpr unsigned OS_MB_TYPEMASK = 0x0F;
// Default button: the first unless one of these picks the second, third or fourth.
constexpr unsigned OS_MB_DEFBUTTON2 = 0x100;
constexpr unsigned OS_MB_DEFBUTTON3 = 0x200;
constexpr unsigned OS_MB_DEFBUTTONMASK = 0xF00;

// Results: the button pressed.
constexpr int OS_IDOK = 1;
constexpr int OS_IDCANCEL = 2;
constexpr int OS_IDABORT = 3;
constexpr int OS_IDRETRY = 4;
constexpr int OS_IDIGNORE = 5;
constexpr int OS_IDYES = 6;
constexpr int OS_IDNO = 7;

// Shows a modal box and returns the button pressed (OS_ID*). An unknown type counts as
// OS_MB_OK. Closing the box without a button gives Cancel when the box has one, else
// the default button. Main thread.
int osMessageBox(const std::string& text, const std::string& caption, unsigned type);

// Replaces every box by a call of the hook, which returns the answer; an empty hook
// restores the normal boxes.
using osMessageBoxHook =
    std::function<int(const std::string& text, const std::string& caption, unsigned type)>;
void osSetMessageBoxHook(osMessageBoxHook hook);

// The button the box would return without a person: its default button.
int osMessageBoxDefault(unsigned type);
