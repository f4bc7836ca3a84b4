// The effects layer's start-up: the effect registry and the two game-wide effect sets, the
// fireworks show (gFireWorks) and the task flares (gTaskEffect).
#pragma once

namespace FxManager {

// The particle library, the effect registry emptied and read again from
// "data/fx/pyroeffects.ini", a new fireworks show loaded from "data/fx/effects.ini" section
// `fireWorks` and a new task effect with its flares. Called once, from the game data loading;
// a global that exists is replaced (the old one deleted). The game data's release
// (gameUnloadData) deletes both.
void Init();

} // namespace FxManager
