// Virtual keys (the numbers of the platform the engine was designed on) and the key state.
//
// Letters are their upper-case ASCII code ('A' = 0x41), digits theirs ('0' = 0x30), on
// any keyboard layout (a key without a Latin letter takes the one of its US position).
#pragma once

#include <cstdint>

constexpr uint32_t OS_VK_LBUTTON = 0x01;
constexpr uint32_t OS_VK_RBUTTON = 0x02;
constexpr uint32_t OS_VK_MBUTTON = 0x04;
constexpr uint32_t OS_VK_BACK = 0x08;
constexpr uint32_t OS_VK_TAB = 0x09;
constexpr uint32_t OS_VK_RETURN = 0x0D;
constexpr uint32_t OS_VK_SHIFT = 0x10;
constexpr uint32_t OS_VK_CONTROL = 0x11;
constexpr uint32_t OS_VK_MENU = 0x12; // Alt
constexpr uint32_t OS_VK_PAUSE = 0x13;
constexpr uint32_t OS_VK_CAPITAL = 0x14;
constexpr uint32_t OS_VK_ESCAPE = 0x1B;
constexpr uint32_t OS_VK_SPACE = 0x20;
constexpr uint32_t OS_VK_PRIOR = 0x21; // Page Up
constexpr uint32_t OS_VK_NEXT = 0x22;  // Page Down
constexpr uint32_t OS_VK_END = 0x23;
constexpr uint32_t OS_VK_HOME = 0x24;
constexpr uint32_t OS_VK_LEFT = 0x25;
constexpr uint32_t OS_VK_UP = 0x26;
constexpr uint32_t OS_VK_RIGHT = 0x27;
constexpr uint32_t OS_VK_DOWN = 0x28;
constexpr uint32_t OS_VK_SNAPSHOT = 0x2C;
constexpr uint32_t OS_VK_INSERT = 0x2D;
constexpr uint32_t OS_VK_DELETE = 0x2E;
constexpr uint32_t OS_VK_0 = 0x30; // to OS_VK_0 + 9
constexpr uint32_t OS_VK_A = 0x41; // to OS_VK_A + 25
constexpr uint32_t OS_VK_LWIN = 0x5B;
constexpr uint32_t OS_VK_RWIN = 0x5C;
constexpr uint32_t OS_VK_APPS = 0x5D;
constexpr uint32_t OS_VK_NUMPAD0 = 0x60; // to OS_VK_NUMPAD0 + 9
constexpr uint32_t OS_VK_MULTIPLY = 0x6A;
constexpr uint32_t OS_VK_ADD = 0x6B;
constexpr uint32_t OS_VK_SUBTRACT = 0x6D;
constexpr uint32_t OS_VK_DECIMAL = 0x6E;
constexpr uint32_t OS_VK_DIVIDE = 0x6F;
constexpr uint32_t OS_VK_F1 = 0x70; // to OS_VK_F1 + 11 (F12)
constexpr uint32_t OS_VK_NUMLOCK = 0x90;
constexpr uint32_t OS_VK_SCROLL = 0x91;
constexpr uint32_t OS_VK_OEM_1 = 0xBA;    // ;:
constexpr uint32_t OS_VK_OEM_PLUS = 0xBB; // =+
constexpr uint32_t OS_VK_OEM_COMMA = 0xBC;
constexpr uint32_t OS_VK_OEM_MINUS = 0xBD;
constexpr uint32_t OS_VK_OEM_PERIOD = 0xBE;
constexpr uint32_t OS_VK_OEM_2 = 0xBF; // /?
constexpr uint32_t OS_VK_OEM_3 = 0xC0; // `~
constexpr uint32_t OS_VK_OEM_4 = 0xDB; // [{
constexpr uint32_t OS_VK_OEM_5 = 0xDC; // \|
constexpr uint32_t OS_VK_OEM_6 = 0xDD; // ]}
constexpr uint32_t OS_VK_OEM_7 = 0xDE; // '"

// True while the key or mouse button (OS_VK_LBUTTON, OS_VK_RBUTTON, OS_VK_MBUTTON) is held,
// as of the messages taken off the queue so far (the state a window procedure sees while
// it handles its message).
bool osKeyIsDown(uint32_t virtualKey);
