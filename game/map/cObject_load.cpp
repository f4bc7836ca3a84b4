// The map object base: the level keys and the animation keys of an object's section.
#include "game/map/cObject.h"

#include "core/anim/cAnimationManager.h"
#include "core/util/valueLimits.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"

#include <cstdio>

namespace Map {

namespace {

bool objectLoadArgsUsable(const char* file, const char* section)
{
    return file && *file && section && *section;
}

} // namespace

// Fills the object from its section, then hands over to LoadAnimationsFromIni for the frames.
// Unusable arguments return false before any field is touched. Missing numbers read as 0, so
// loading again resets those fields instead of keeping old values.
bool cObject::LoadFromIni(const char* file, const char* section)
{
    if (!objectLoadArgsUsable(file, section))
        return false;
    auto readInt = [&](const char* key) { return iniGetInt(file, section, key, 0); };
    // Positions, offsets and sizes stay in the window range: their sums never overflow.
    auto readCoord = [&](const char* key) { return Core::LimitCoord(readInt(key)); };

    x = static_cast<float>(readCoord("x"));
    y = static_cast<float>(readCoord("y"));
    layer = readInt("layer");
    const float scale = Core::LimitScale(iniGetFloat(file, section, "objectScale", 0.0f));
    // A missing or zero scale means natural size; keeping 0 would shrink the object to nothing
    // when drawn.
    objectScale = scale == 0.0f ? 1.0f : scale;
    isFlipX = readInt("isFlipX") != 0;
    boundX = readCoord("boundX");
    boundY = readCoord("boundY");
    boundXS = readCoord("boundXS");
    boundYS = readCoord("boundYS");
    // The amount is not capped to the three points read below, so code that loops over supports
    // must limit it, as DrawDebug does. A missing amount counts as one point.
    supportsAmount = readInt("supportsAmount");
    if (supportsAmount == 0)
        supportsAmount = 1;
    supports[0] = gPoint{readCoord("supportX"), readCoord("supportY")};
    supports[1] = gPoint{readCoord("support1X"), readCoord("support1Y")};
    supports[2] = gPoint{readCoord("support2X"), readCoord("support2Y")};
    // Only the lowest bit counts here, so 2 reads as off, while isFlipX above takes any non-zero
    // number.
    SetFlag(OBJECT_OBSTACLE, (readInt("isObstacle") & 1) != 0);
    obstacleX = readCoord("obstacleX");
    obstacleY = readCoord("obstacleY");
    obstacleXS = readCoord("obstacleXS");
    obstacleYS = readCoord("obstacleYS");
    obstacleLayer = readInt("obstacleLayer");
    SetFlag(OBJECT_FOG_AREA, (readInt("isFogArea") & 1) != 0);
    fogAreaDeltaX = readCoord("fogAreaDeltaX");
    fogAreaDeltaY = readCoord("fogAreaDeltaY");
    fogAreaRadius = static_cast<uint16_t>(readInt("fogAreaRadius"));
    // Without a second radius the first serves for both axes, which makes the area a circle.
    const int radius2 = readInt("fogAreaRadius2");
    fogAreaRadius2 = radius2 == 0 ? fogAreaRadius : static_cast<uint16_t>(radius2);

    SetName(section);
    parentTag = readInt("parentTag");
    // A numeric tag wins; the text form is looked up only when the number is missing or 0.
    if (parentTag == 0)
        parentTag = mapNameId(iniGetString(file, section, "parentTagStr", ""));
    // Over-long texts are cut to the buffers (31, 31 and 99 characters).
    childsKey.Set(iniGetString(file, section, "childsKey", ""));
    removeBlockName.Set(iniGetString(file, section, "removeBlockName", ""));
    removeBlockName2.Set(iniGetString(file, section, "removeBlockName2", ""));
    return LoadAnimationsFromIni(file, section);
}

bool cObject::LoadAnimationsFromIni(const char* file, const char* section)
{
    if (!objectLoadArgsUsable(file, section))
        return false;
    char key[32];
    for (int i = 0; i < kObjectAnimSlots; ++i) {
        std::snprintf(key, sizeof key, "anim%d", i);
        const char* value = iniGetString(file, section, key, "");
        // A missing, empty or "null" entry leaves the slot as it was, so animations set before the
        // load survive.
        if (!value || !*value || strCompareNoCase(value, "null") == 0)
            continue;
        SetAnimationSlot(i, Core::gAnimationManager.Get(value)); // unknown: null, no change
    }
    // Offsets are read for each slot, even one without an animation, and a missing key sets 0.
    for (int i = 0; i < kObjectAnimSlots; ++i) {
        std::snprintf(key, sizeof key, "animDelta%dx", i);
        animDeltas[i].x = Core::LimitCoord(iniGetInt(file, section, key, 0));
        std::snprintf(key, sizeof key, "animDelta%dy", i);
        animDeltas[i].y = Core::LimitCoord(iniGetInt(file, section, key, 0));
    }
    // Chosen last, once the slots and their offsets are in place; without the key it is slot 0.
    SetAnimation(iniGetInt(file, section, "currentAnimation", 0), false);
    return true;
}

} // namespace Map
