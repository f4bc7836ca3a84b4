// Input codes the engine widgets act on: virtual-key codes of key presses and the mouse button
// numbers of mouse presses (1 left, 2 right, 4 middle), as the routers deliver them.
#pragma once

enum : int {
    UI_MOUSE_LEFT = 1,
    UI_KEY_BACKSPACE = 8,
    UI_KEY_ENTER = 13,
    UI_KEY_END = 35,
    UI_KEY_HOME = 36,
    UI_KEY_LEFT = 37,
    UI_KEY_UP = 38,
    UI_KEY_RIGHT = 39,
    UI_KEY_DOWN = 40,
    UI_KEY_DELETE = 46,
};

// The mouse-move button state with the left button held.
enum : int { UI_BUTTONS_LEFT = 1 };
