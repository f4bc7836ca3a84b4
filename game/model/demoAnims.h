// Transitional demo of the frame-animation players: a row of registry animations at the foot of
// the demo screen, updated by the 25 ms steps: the worker walking (its sheet), the sign that
// sticks on its last frame (shown again every three seconds), the hint arrow, a flipped and a
// scaled walker, a lamp under its additive glow and a turning arrow.
#pragma once

void demoAnimsLoad();         // players from the registry (demoScreenLoad)
void demoAnimsUpdate(int ms); // one update step
void demoAnimsDraw();
void demoAnimsUnload();       // the players give their references back (demoScreenUnload)
