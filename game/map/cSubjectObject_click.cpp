// The subject object's click road: what a refused or accepted order shows.
#include "game/map/cSubjectObject.h"

namespace Map {

// The click road decides here; until it does, no order is started by a click.
int cSubjectObject::TryStartOperation(bool)
{
    return operation.state == 0 ? 2 : 1;
}
void cSubjectObject::RefuseFeedback() {}
const char* cSubjectObject::GetBlockedHint()
{
    return nullptr;
}

} // namespace Map
