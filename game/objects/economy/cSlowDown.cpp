// The trap: the walker's side of the link.
#include "game/objects/economy/cSlowDown.h"

namespace Map {

void cSlowDown::TryCatchWorker(cPerson*) {}

} // namespace Map
