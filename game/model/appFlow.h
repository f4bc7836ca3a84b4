// The application flow: from the start to the logo screens, from the logo to the start-up
// stages and the first screen after them; the animation file read in start-up stages.
#pragma once

namespace Core {
class cBinaryStream;
}

// The flow's first step (GameInit): reports the heap ("[OnAppInit:Start]") under
// Game_Dump_Memory_Statistics, opens "data/animations.bin" with the start-up stream and
// reads its record count (0 when the file cannot be read), starts sound, loads
// "data/snd/logoSounds.ini" and makes the first logo screen the screen.
void AppStart();

// Opened by the logo chain's end (UILogo calls it through the opener GameInit sets): unloads
// "data/snd/logoSounds.ini", runs the start-up stages and shows the first screen. Until the
// application-loading screen exists, the stages run at once (inside the profiler section
// "APPINIT"): the demo's sounds scripts standing in for the sound settings, the animation
// stages, the game data, the demo's sprites and music (demoStartup.h); the screen is the demo
// screen.
void OpenApplicationLoading();

// One start-up stage: stage 0 loads the sound settings (sndLoadSettings); stages
// 1 .. appAnimationStageCount() load the animation records (the last, or the one in which the
// file ends early, sorts the registry and closes the file: true).
bool OnAppInitStage(int stage);
int appAnimationStageCount();
int appAnimationRecordCount(); // the count AppStart read
Core::cBinaryStream& appStartupStream();
