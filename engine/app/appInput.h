// The game window's procedure: window messages in, engine input events and window
// notifications out, through the game's event callback (appCallGameCallback).
#pragma once

#include <cstdint>

// The window procedure (installed by appCreateWindow); unanswered messages go to the
// platform's default handling.
intptr_t appWndProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
