// The game screen: its size in game pixels and the side offset of the wide screen, set once
// at start-up by the game (GameSetScreenSize) and read by the screens and fades.
#pragma once

int gameScreenWidth();  // 1366 or 1024 (1024 until set)
int gameScreenHeight(); // 768
int gameSideOffset();   // (width - 1024) / 2: 0 or 171
void gameSetScreenValues(int width, int height, int sideOffset);
