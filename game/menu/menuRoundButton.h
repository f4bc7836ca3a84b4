// What the level menu's round buttons (level and collection buttons) share: the circle they
// answer in, their lock/open/select triggers and their drawing scaled about the centre. The
// locked mark is the window's hidden flag.
#pragma once

#include "core/util/cTimedValue.h"

class UIWnd;

namespace Menu {

// Scale states of a round button.
enum : int {
    ROUND_IDLE = 0,
    ROUND_PRESSING = 1,
    ROUND_PRESSED = 2,
    ROUND_RELEASED = 3,
    ROUND_GROWING = 4,
    ROUND_HOVERED = 5,
    ROUND_SHRINKING = 6,
};

// The key "radius" of the file's section "Main", half the window's width when 0 or less; squared.
int menuRoundButtonRadiusSq(UIWnd* button, const char* file);
bool menuRoundButtonHit(UIWnd* button, int radiusSq, int x, int y);
// Mode 1 locks, 2 opens, 0 selects (selected non-zero) or deselects.
void menuRoundButtonTrigger(UIWnd* button, UIWnd* buttonChild, UIWnd* highlight, int selected,
                            int mode);
// The scale runs from where it is to the end value over 50 ms, or with keepTime over the time
// the running animation has already run.
void menuRoundButtonAnimate(Core::cTimedValue& scale, float endScale, bool keepTime);
// The next scale state once an animation of this one has ended.
int menuRoundButtonNextScaleState(int scaleState);
// SetState of an open button: its own and the Button child's.
void menuRoundButtonSetState(UIWnd* button, UIWnd* buttonChild, int state);
// A move over an open button: the focus on the Button child, which gets the move first.
void menuRoundButtonMouseMove(UIWnd* button, UIWnd* buttonChild, int buttonIndex, int buttons,
                              int point);
// The scale animation a press or a release starts from the scale state: the new state, whether
// it keeps the time run, and whether any runs.
struct sRoundScaleStep {
    int state = ROUND_IDLE;
    bool keepTime = false;
    bool run = false;
};
sRoundScaleStep menuRoundButtonPressStep(int scaleState);
sRoundScaleStep menuRoundButtonReleaseStep(int scaleState);
// The end of a release: unless the button is in state 0 it becomes active with the state
// sound and reports itself to its parent. 1 when it reported.
int menuRoundButtonReport(UIWnd* button);
// Draws the window at the scale about its centre, locked or not.
void menuRoundButtonDraw(UIWnd* button, float scale);

} // namespace Menu
