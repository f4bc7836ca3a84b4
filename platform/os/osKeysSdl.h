// Platform-internal: SDL keys as virtual keys and scan codes, and the key-state table.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <cstdint>

// The virtual key of an SDL key (the key code when it names a key we know, else its
// position); 0 when it has none.
uint32_t osVirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode);
// The PC keyboard (set 1) scan code of the key's position; 0 when unknown.
uint32_t osScanCodeFromSdl(SDL_Scancode scancode);
struct osMessage;
// Updates the key state (osKeyIsDown) for a message taken off the queue.
void osKeyNoteMessage(const osMessage& msg);
// Forgets every held key.
void osKeyClearAll();
