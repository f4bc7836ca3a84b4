// The resource-property registry: properties of sprites, fonts, sounds, sound events and
// music, read from "data/resources.xml" on request (Load). Each table finds a record by
// its path ("\" separators, compared exactly), then by its name. With nothing loaded every
// lookup gives null and a loader takes the name it was given as the file to load.
#pragma once

#include "engine/base/cSingleton.h"
#include "engine/base/gString.h"

#include <vector>

struct sSpriteProperties {
    gString path;
    int quality = 0;
    bool localized = false;
    bool anim = false;
    int frames = 0;
    int time = 0;
};

struct sFontProperties {
    gString path;
    int quality = 0;
    bool localized = false;
};

struct sSoundProperties {
    gString path;
    float minVol = 0.0f;
    float maxVol = 0.0f;
    float minFrq = 0.0f;
    float maxFrq = 0.0f;
    float pan = 0.0f;
    bool once = false;
};

struct sEventProperties {
    gString name;
    std::vector<gString> sounds; // sound names in document order
};

struct sMusicProperties {
    gString path;
    float minVol = 0.0f;
    float maxVol = 0.0f;
};

class cResManager : public cSingleton<cResManager> {
public:
    // The singleton, created on first use and registered for ordered destruction.
    static cResManager* Instance();

    // Adds the records of "data/resources.xml" (read through the file manager); nothing
    // happens when the file cannot be read or parsed.
    virtual void Load() = 0;
    // A record by path, else by name; null when none. Records live until exit.
    virtual const sSpriteProperties* GetSprite(const char* text) = 0;
    virtual const sFontProperties* GetFont(const char* text) = 0;
    virtual const sSoundProperties* GetSound(const char* text) = 0;
    virtual const sMusicProperties* GetMusic(const char* text) = 0;
    virtual const sEventProperties* GetEvent(const char* text) = 0;
};
