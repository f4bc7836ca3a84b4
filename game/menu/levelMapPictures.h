// The level map's node-animation pictures (the map background and its characters) stay loaded
// from the map's first opening to the end of the run: a later opening finds them in the sprite
// table instead of decoding the large map pictures again.
#pragma once

class UIWnd;

namespace Menu {

// Holds every sprite of the node animations among the window's children (once per sprite).
void levelMapHoldPictures(UIWnd* scrollFrame);
void levelMapDropPictures(); // the holds given back (the end of the run)

} // namespace Menu
