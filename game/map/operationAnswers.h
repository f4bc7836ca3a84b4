// The answers of a map object's operation queries: what its operation status is (the cursor,
// the focus marker and the information panel read it) and how it took an order.
#pragma once

#include <cstdint>

namespace Map {

// A map object's operation status (GetOperationStatus). The focus marker draws the animation
// slot of the same number.
enum class OperationStatus : int32_t {
    Ready = 0,             // can be ordered now
    WaitingForWorkers = 1, // ordered, or no free worker yet
    Impossible = 3,        // no path, or it cannot be paid for
    Busy = 4,              // busy, or nothing to do (the marker draws nothing)
};

// The answer of cSubjectObject::TryStartOperation to an order.
enum class StartAnswer : int32_t {
    Started = 0, // the operation started: the yes sign shows
    Refused = 1, // refused: the refusal feedback (no sign, sound)
    Allowed = 2, // allowed, but nothing started here (no sign, no feedback)
};

} // namespace Map
