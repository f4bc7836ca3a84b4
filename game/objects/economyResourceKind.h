// The resource kind a map object is a source of: a bonus's resource, a production building's or
// a mine's product; 4 for anything else (and for null).
#pragma once

namespace Map {
class cObject;
}

int economySourceResourceKind(const Map::cObject* object);
