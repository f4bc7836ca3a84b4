// Transitional start-up stages of the demo, run among the start-up stages until the
// application-loading screen exists: the demo sprites and texts, the menu music. The sounds
// scripts come from start-up stage 0 (sndLoadSettings); the demo widgets' state sounds
// ("menu_click") from its interface script; GameDone unloads and ends it all.
#pragma once

enum : int { kDemoStageScreen = 1, kDemoStageMusic = 2 };

void demoStartupStage(int stage); // nothing for another number
