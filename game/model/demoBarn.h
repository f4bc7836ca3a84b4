// Transitional demo of the animation scripts and the object sound sets: the barn picture with
// its script "WorkerJoy" (data/buildings/barn_script.ini) drawn behind and in front of it; a
// click on the barn plays entry 0 of its sound set (data/buildings/sounds.ini [barn]) for a
// 2000 ms action, panned by the barn's x. The set's sounds come from "data/snd/gameSounds.ini".
#pragma once

void demoBarnLoad();         // demoScreenLoad
void demoBarnUpdate(int ms); // one update step
void demoBarnDraw();
bool demoBarnClick(int x, int y); // a left click at the demo screen's point; whether it hit
void demoBarnUnload();       // demoScreenUnload
