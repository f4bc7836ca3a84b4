// File names around a node animation: its play list and the files named by its nodes.
#pragma once

// The play list of an animation path: the same path with "apl" after its last "." when exactly
// four characters follow that "." and it is not the first character; null otherwise, and when
// the animation file does not exist. A new memAlloc text.
char* anmPlayListPath(const char* path);

// Whether the path names a node animation: it contains ".anm2".
bool anmIsAnm2Path(const char* path);

// The file exists, or the path cut at its first "." with ".xml" appended does (a sprite
// described by an XML description).
bool anmFileOrXmlExists(const char* path);

// The mask beside a sprite path: everything after the first "." replaced by "raw"; null when
// the path has no ".". A new memAlloc text.
char* anmMaskPath(const char* path);
