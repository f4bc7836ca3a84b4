// The running level's game view, for the flow that shows it and takes it off the root window.
#include "game/model/gameLevel.h"

#include "game/model/cGameView.h"

UIWnd* gameLevelView()
{
    return gGameView;
}
