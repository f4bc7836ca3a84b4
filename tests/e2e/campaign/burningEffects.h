// Fires burn only on what burns. While a campaign slot is played, every map object that carries
// an effect drawn with a fire's particle file (the fire, the blue fire), named by its level
// section's keys or by its class, is one of the things that burn below (a class, a class of one
// sub-type, or a level's section, each with its reason); any other is refused, naming the level,
// the section and the effect. Effects the map spawns for a moment at a point (a dragon's breath,
// a spell) belong to no object and are not looked at here.
#pragma once

#include "e2e/campaign/lastingEffects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace burningEffects {

// The particle files a fire is drawn with.
const char* const kFireFiles[] = {"data/fx/particles/fire.ptc", "data/fx/particles/bluefire.ptc"};

struct sBurningClass {
    const char* className; // the creation table's class
    const char* subType;   // only this sub-type; null for any
    const char* why;
};

const sBurningClass kBurningClasses[] = {
    {"Map::cFire", nullptr, "the fire on the road: logs burning until the well's water comes"},
    {"Map::cFireRoses", nullptr, "a rose bush on fire until the well's water comes"},
    {"Map::cFireTorch", nullptr, "the fire on a brazier's rim"},
    {"Map::cDrumFire", nullptr, "the fire the drums' rain puts out"},
    {"Map::cLightEffect", nullptr, "a lamp: the flame inside its lantern"},
    {"Map::cTorch", nullptr, "a torch: the fire brother's flame lights it"},
    {"Map::cFireBrother", nullptr, "the keeper of fire: the flame he holds in his hand"},
    {"Map::cCatapult", nullptr, "its shot flies burning"},
    {"Map::cWolf44", nullptr, "the wolf's magic blue fire, which the Exorcists turn into"},
    {"Map::cObstacleCreature", "fireelem", "the fire elemental is a living fire"},
};

struct sBurningSection {
    int level;
    const char* section;
    const char* why;
};

const sBurningSection kBurningSections[] = {
    {8, "Fire1", "a fire the witch sets burning with her spell"},
    {8, "Fire2", "a fire the witch sets burning with her spell"},
    {8, "Fire3", "a fire the witch sets burning with her spell"},
    {8, "Fire4", "a fire the witch sets burning with her spell"},
    {8, "Fire5", "a fire the witch sets burning with her spell"},
    {12, "Fire12", "the witch's camp fire"},
};

inline bool isFireFile(const std::string& path)
{
    for (const char* file : kFireFiles)
        if (path == file)
            return true;
    return false;
}

inline bool burns(int level, const Map::cObject& object, const std::string& className)
{
    for (const sBurningClass& c : kBurningClasses)
        if (className == c.className &&
            (!c.subType || std::strcmp(object.subType.c_str(), c.subType) == 0))
            return true;
    for (const sBurningSection& s : kBurningSections)
        if (level == s.level && std::strcmp(object.name.c_str(), s.section) == 0)
            return true;
    return false;
}

// Watches a slot's play: Frame after every frame, Report at the end.
class cWatch {
public:
    // Looks every object of the map over (hidden ones too) every lastingEffects::kScanFrames.
    void Frame(int level, int frame)
    {
        if (!gMap || frame - lastScan < lastingEffects::kScanFrames)
            return;
        lastScan = frame;
        for (int i = 0; i < gMap->Count(); ++i) {
            Map::cObject& object = *gMap->At(i);
            if (object.IsRemoved() || object.name.Length() == 0)
                continue; // only the level's sections have names
            for (FxManager::cSimplePyro* effect : lastingEffects::effectsOf(object)) {
                const std::string& file = lastingEffects::effectFile(effect->GetName()).path;
                if (!isFireFile(file))
                    continue;
                const std::string className = lastingEffects::classOf(object);
                if (burns(level, object, className))
                    continue;
                refused.insert("level " + std::to_string(level) + ": [" + object.name.c_str() +
                               "] (" + (className.empty() ? "no class" : className) + ") carries " +
                               effect->GetName() + ", drawn with a fire (" + file +
                               "), and does not burn");
            }
        }
    }

    void Report() const
    {
        for (const std::string& message : refused)
            ADD_FAILURE() << message;
    }

private:
    int lastScan = -1000000;
    std::set<std::string> refused; // each refusal once
};

} // namespace burningEffects
