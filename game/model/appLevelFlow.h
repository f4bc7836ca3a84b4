// The application flow's level steps that the game view calls: leaving a level, starting it
// again, the level menu and loading screen, the screen after a won level and the level music.
// Called while the root window updates or routes input, each runs after that step (the flow
// defers it), so the calling window is not deleted under its own handler.
#pragma once

void LeaveLevel();          // the running level torn down
void StartLevel();          // the current level loaded in one go and shown
void OpenLevelLoading();    // the level-loading screen of the current level
void OpenLevelMenu();       // the level menu
void OnLevelWon(int level); // the level left, then the screen that follows the won level
void PlayLevelMusic();      // the current level's music
