// The game's callbacks, which the application frame calls by name; the game defines them.
#pragma once

void GameInit();                           // once, after appCreateWindow returned 0
int GameUpdate();                          // once per loop pass; non-zero ends the program
void GameDone();                           // once, after the loop returned
int GameOnEvent(int code, int a, int b);   // input and notifications (result unused)
int gameEmptyHook(int code, int a, int b); // called as (5, 0, 0) once the language is set
