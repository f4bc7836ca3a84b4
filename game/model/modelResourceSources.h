// The resource kind a map object is a source of: a bonus's resource, a producing building's
// (generators and mines) product; 4 for anything else.
//
// Stand-in of the bonus and production-building classes' resource kinds: the key `resource` of
// the object's section in the running level's map.ini.
#pragma once

namespace Map {
class cObject;
}

int modelSourceResourceKind(const Map::cObject* object, int level);
