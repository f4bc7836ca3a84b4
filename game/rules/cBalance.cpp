// The balance record's global.
#include "game/rules/cBalance.h"

Game::cBalance* gBalance = nullptr;
