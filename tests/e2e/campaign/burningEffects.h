// Fires burn only on what burns. While a campaign slot is played, every map object that carries
// an effect drawn with a fire's particle file (the fire, the blue fire, the flame), named by its
// level section's keys or by its class, is one of the things that burn below (a class or a
// level's section, each with its reason); any other is refused, naming the level, the section
// and the effect. The table holds itself too: each row names a campaign level where what it
// names carries a fire, and that level's slot refuses the row when nothing it names carries one
// there. Effects the map spawns for a moment at a point (a dragon's breath, a spell) belong to no
// object and are not looked at here.
#pragma once

#include "e2e/campaign/lastingEffects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace burningEffects {

// The particle files a fire is drawn with.
const char* const kFireFiles[] = {"data/fx/particles/fire.ptc", "data/fx/particles/bluefire.ptc",
                                  "data/fx/particles/flame.ptc"};

struct sBurningClass {
    const char* className; // the creation table's class
    int level;             // a campaign level where one of them carries a fire
    const char* why;
};

const sBurningClass kBurningClasses[] = {
    {"Map::cFire", 11, "the fire on the road: logs burning until the well's water comes"},
    {"Map::cFireRoses", 11, "a rose bush on fire until the well's water comes"},
    {"Map::cFireTorch", 11, "the fire on a brazier's rim"},
    {"Map::cDrumFire", 27, "the fire the drums' rain puts out"},
    {"Map::cLightEffect", 6, "a lamp: the flame inside its lantern"},
    {"Map::cTorch", 24, "a torch: the fire brother's flame lights it"},
    {"Map::cFireBrother", 24, "the keeper of fire: the flame he holds in his hand"},
    {"Map::cCatapult", 10, "its shot flies burning"},
    {"Map::cWolf44", 44, "the wolf's magic blue fire, which the Exorcists turn into"},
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

// The row of the things that burn that lets the object through (null for none).
inline const sBurningClass* burningClass(const std::string& className)
{
    for (const sBurningClass& c : kBurningClasses)
        if (className == c.className)
            return &c;
    return nullptr;
}

inline const sBurningSection* burningSection(int level, const Map::cObject& object)
{
    for (const sBurningSection& s : kBurningSections)
        if (level == s.level && std::strcmp(object.name.c_str(), s.section) == 0)
            return &s;
    return nullptr;
}

// Watches a slot's play: Frame after every frame, Report at the end.
class cWatch {
public:
    // Looks every object of the map over (hidden ones too) every lastingEffects::kScanFrames.
    void Frame(int level, int frame)
    {
        if (!pace.Due(frame))
            return;
        for (int i = 0; i < gMap->Count(); ++i) {
            Map::cObject& object = *gMap->At(i);
            if (object.IsRemoved() || object.name.Length() == 0)
                continue; // only the level's sections have names
            for (FxManager::cSimplePyro* effect : lastingEffects::effectsOf(object)) {
                const std::string& file = lastingEffects::effectFile(effect->GetName()).path;
                if (!isFireFile(file))
                    continue;
                const std::string className = lastingEffects::classOf(object);
                if (const sBurningClass* row = burningClass(className)) {
                    metClasses.insert(row);
                    continue;
                }
                if (const sBurningSection* row = burningSection(level, object)) {
                    metSections.insert(row);
                    continue;
                }
                refused.insert("level " + std::to_string(level) + ": [" + object.name.c_str() +
                               "] (" + (className.empty() ? "no class" : className) + ") carries " +
                               effect->GetName() + ", drawn with a fire (" + file +
                               "), and does not burn");
            }
        }
    }

    // The refusals, then each row naming the level that nothing carrying a fire met.
    void Report(int level) const
    {
        for (const std::string& message : refused)
            ADD_FAILURE() << message;
        for (const sBurningClass& row : kBurningClasses)
            if (row.level == level && !metClasses.count(&row))
                ADD_FAILURE() << "level " << level << ": no " << row.className
                              << " carries an effect drawn as a fire, yet the things that burn "
                                 "name it on this level ("
                              << row.why << ")";
        for (const sBurningSection& row : kBurningSections)
            if (row.level == level && !metSections.count(&row))
                ADD_FAILURE() << "level " << level << ": [" << row.section
                              << "] carries no effect drawn as a fire, yet the things that burn "
                                 "name it ("
                              << row.why << ")";
    }

private:
    lastingEffects::cScanPace pace;
    std::set<std::string> refused; // each refusal once
    std::set<const sBurningClass*> metClasses;
    std::set<const sBurningSection*> metSections;
};

} // namespace burningEffects
