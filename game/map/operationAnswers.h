// The answers of a map object's operation queries: what its operation status is (the cursor,
// the focus marker and the information panel read it) and how it took an order.
#pragma once

#include <cstdint>

namespace Map {

// The answer of cSubjectObject::TryStartOperation to an order.
enum class StartAnswer : int32_t {
    Started = 0, // the operation started: the yes sign shows
    Refused = 1, // refused: the refusal feedback (no sign, sound)
    Allowed = 2, // allowed, but nothing started here (no sign, no feedback)
};

} // namespace Map
