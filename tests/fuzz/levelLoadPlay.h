// What the fuzz target fuzz_level_load and the test that replays its regression inputs
// (tests/fuzz/fuzz_level_load/) share: the input's six files, split at its zero bytes, and the
// play after the first press (300 steps of 25 ms, drawn every tenth, every object hovered and
// clicked once at step 40).
#pragma once

#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/model/cGameModel.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

constexpr int kLevelLoadSteps = 300;
constexpr int kLevelLoadClickStep = 40;
constexpr int kLevelLoadDrawEvery = 10;
// The input's files in order: the level's four (in the level's folder), then two data files.
constexpr size_t kLevelLoadLevelFiles = 4;
const char* const kLevelLoadFiles[] = {"map.ini",  "balance.ini",
                                       "task.ini", "sounds.ini",
                                       "data/person/persons.ini",
                                       "data/creatures/whitewolf/whitewolf.ini"};

// The input's parts between its zero bytes, one a file (missing ones empty).
inline std::vector<std::string> levelLoadSplit(const uint8_t* data, size_t size)
{
    std::vector<std::string> parts;
    size_t at = 0;
    for (size_t i = 0; i < std::size(kLevelLoadFiles); ++i) {
        size_t end = at;
        while (end < size && data[end] != 0)
            ++end;
        parts.emplace_back(reinterpret_cast<const char*>(data) + at, end - at);
        at = end < size ? end + 1 : size;
    }
    return parts;
}

// The view's action of the kind at each object's point, handed to the model (objects may be
// added or removed meanwhile: the list is walked by index).
inline void levelLoadActOnEveryObject(int kind)
{
    for (int i = 0; gMap && gGameModel && i < gMap->Count(); ++i) {
        const Map::cObject* object = gMap->At(i);
        Game::cAction action;
        action.kind = kind;
        action.objectId = object->id;
        action.x = static_cast<int32_t>(object->x);
        action.y = static_cast<int32_t>(object->y);
        action.flag = kind == Game::ActionKind::ClickObject ? 1 : 0;
        gGameModel->OnAction(action);
    }
}

// The loaded level played: the first press, then one step() of 25 ms after another while the
// model lives, every object hovered and clicked before the step at 40, draw() every tenth step.
template <class Step, class Draw> void levelLoadPlay(Step step, Draw draw)
{
    Game::cAction press;
    press.kind = Game::ActionKind::LevelStart;
    press.flag = 1;
    gGameModel->OnAction(press);
    for (int i = 0; i < kLevelLoadSteps && gGameModel; ++i) {
        if (i == kLevelLoadClickStep) {
            levelLoadActOnEveryObject(Game::ActionKind::HoverObject);
            levelLoadActOnEveryObject(Game::ActionKind::ClickObject);
        }
        step();
        if (i % kLevelLoadDrawEvery == 0)
            draw();
    }
}
