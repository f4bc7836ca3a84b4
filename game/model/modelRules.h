// The game model's event tables: the flying message an event shows and the score it earns.
#pragma once

#include "engine/base/gPoint.h"

#include <cstdint>

namespace Game {
struct cEvent;
}

struct sModelFlyingMessage {
    const char* textKey = nullptr;
    gPoint point;
    int kind = 4; // none
    int32_t amount = 0;
};

// The event's flying message (first matching row); false when it shows none.
bool modelFlyingMessageFor(const Game::cEvent& event, sModelFlyingMessage* out);
// The score key the event earns (first matching row), or -1.
int modelScoreKeyFor(const Game::cEvent& event);
// The flying message's text and icon: "+<amount>" with "<kind name>_Flying", or for amount 0 the
// key's text and no icon. The text lives in a buffer until the next call.
const char16_t* modelFlyingMessageText(const char* textKey, int kind, int32_t amount,
                                       const char** icon);
