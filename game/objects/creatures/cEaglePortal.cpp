// The eagle portal: the carried person set down at once.
#include "game/objects/creatures/cEaglePortal.h"

#include "game/map/cPerson.h"

namespace Map {

void cEaglePortal::SendEagle(gPoint, gPoint to, cPerson* person)
{
    if (person)
        person->SetPositionInt(to);
}

} // namespace Map
