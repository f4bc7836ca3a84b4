// Transitional start-up stages of the demo, run among the start-up stages until the
// application-loading screen and the sound settings exist: the interface and music sounds
// scripts (standing in for the sound settings), the demo sprites and texts, the menu music. The
// demo widgets' state sounds ("menu_click") come from the interface script; GameDone unloads and
// ends it all.
#pragma once

enum : int { kDemoStageSounds = 0, kDemoStageScreen = 1, kDemoStageMusic = 2 };

void demoStartupStage(int stage); // nothing for another number
