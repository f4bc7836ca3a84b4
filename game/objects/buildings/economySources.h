// What the resource sources share: the order of a regrowing or one-shot source, its progress,
// the gathered event and the child list.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/operationAnswers.h"

#include <cstdint>

namespace Map {
class cSubjectObject;
}

// The child list file of every resource source.
constexpr const char* kSourceChildScript = "data/bonus/icons.ini";

// The subject's order step; for the player's start Allowed: Refused unless ready; else the
// work order (walk, work, release) and the gather (OperationKind::GetResource) Started (Refused if
// it did not).
Map::StartAnswer economySourceTryStart(Map::cSubjectObject& source, bool byPlayer, bool ready,
                                       int walkAction, int workAction, int releaseMode);
// Whether a store exists and holds the gather's cost (the one-shot sources' readiness).
bool economyStoreCoversGather(const Map::cSubjectObject& source);
// The regrowing sources' progress: with shown the timer's fraction (0 for a period of 0) and
// the flag set; the text emptied.
char16_t* economySourceProgress(const Core::cTimer& timer, bool shown, char16_t* text,
                                float* fraction, bool* flag);
// GameEvent::ObjectGathered for the source with a resource (kind and amount); nothing for kind 4.
void economyPostGathered(const Map::cSubjectObject& source, int kind, int32_t amount);
// Copies kSourceChildScript into out (size characters with the terminator).
void economySourceChildScript(char* out, int size);
// 255 x the timer's progress, within 0..255 (0 for a period of 0).
int32_t economyTimerAlpha(const Core::cTimer& timer);
