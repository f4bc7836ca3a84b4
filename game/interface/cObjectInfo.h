// Icon::cObjectInfo (type icon, sub-type hint): the information icon shown over a map object.
//
// Stand-in of the in-level interface's information icon: Hide(true) notes that the icon was
// asked to hide itself and hides it at once; its panel, filling and fading are not here yet.
#pragma once

#include "game/fx/cIcon.h"

namespace Icon {

class cObjectInfo : public Map::cIcon {
public:
    cObjectInfo() = default;

    using Map::cIcon::Hide;
    // Hides the icon; byItself: the icon takes itself away (after refused clicks).
    void Hide(bool byItself);

    int hideRequests = 0;        // calls of Hide(bool)
    bool hiddenByItself = false; // the flag of the last one
};

} // namespace Icon
