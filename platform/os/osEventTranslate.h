// Platform-internal: one SDL event as window messages (the table in osMessages.h).
#pragma once

#include "platform/os/osMessages.h"

#include <SDL2/SDL_events.h>

#include <deque>

// Appends the messages the event makes (none for events of other windows or that the
// engine has no use for).
void osTranslateEvent(const SDL_Event& event, std::deque<osMessage>& out);
// Forgets the window's last reported size state and the last key data.
void osTranslateReset();
