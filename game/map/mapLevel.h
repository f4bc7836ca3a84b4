// The level description being loaded: the section names of the level's map.ini (with its
// included files), the cursor that walks them, and map.bin read into the level stream, whose last
// 213948 bytes hold the path grid's walk classes and the fog's opacities. Also the level-wide
// values the map keeps beside its objects: the night object and the workers' speeds.
#pragma once

#include <cstdint>

namespace Core {
class cBinaryStream;
}
namespace Map {
class cObject;
}

constexpr int32_t kMapTailBytes = 213948;       // walk classes, then fog opacities
constexpr int32_t kMapWalkBytes = 77 * 137 * 3 * 4; // the walk classes

// Level start: lists the sections of the level description (includes followed), sets the
// cursor to -1 and keeps the section count, and reads map.bin into the level stream (a missing
// file leaves the stream empty). The section count.
int mapBeginLevel(const char* mapIni, const char* mapBin);
// The next section name (the cursor advances by one); null past the end.
const char* mapNextSection();
int mapSectionCount();
Core::cBinaryStream& mapLevelStream();
// Whether the level stream holds the whole tail; otherwise writes "[cMap]map.bin missing" or
// "too short", the size and the consequence the caller names to the game log.
bool mapLevelStreamHasTail(const char* consequence);

extern Map::cObject* gNightObject; // the object named "Night"; null when the level has none
extern float gWorkerBaseSpeed;     // "vel" of [Worker] in "data/balance.ini", pixels per ms
extern float gWorkerSpeed;         // the current speed; set back to the base for each level
