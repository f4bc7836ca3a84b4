// The information icon stand-in.
#include "game/interface/cObjectInfo.h"

namespace Icon {

void cObjectInfo::Hide(bool byItself)
{
    ++hideRequests;
    hiddenByItself = byItself;
    SetHidden(true);
}

} // namespace Icon
