// The engine version check: the game's first call at start-up.
#pragma once

// 2.1.1: major in bits 16 and up, minor in bits 8-15, patch in bits 0-7.
constexpr int BRASKENGINE_VERSION = 0x20101;

bool appBraskEngineInit(int version); // forwards to appCheckEngineVersion
// Marks the engine initialised; true for BRASKENGINE_VERSION, else the mismatch box
// (OK/Cancel; the answer changes nothing) and false.
bool appCheckEngineVersion(int version);
// The mismatch text: "BraskEngine version mismatch: \r\nIncoming version is a.b.c while
// Library version is 2.1.1".
void appEngineVersionText(int version, char* buffer, int size);
// Called by grInit: the version-error box when the engine was not initialised.
void appCheckEngineInit();
bool appIsEngineInit();
// The engine's shut-down: not initialised until the next version call.
void appEngineDone();
