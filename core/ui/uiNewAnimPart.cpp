// The animation part of the node-animation widgets.
#include "core/ui/uiNewAnimPart.h"

#include "core/anim/N_Animation.h"
#include "core/util/valueLimits.h"
#include "engine/base/logMessage.h"
#include "engine/config/iniApi.h"

#include <cstring>

namespace Core {

namespace {

// The key's value into field; a value that does not fit leaves the field empty.
void uiReadNewAnimPath(const char* file, const char* section, const char* key,
                       char (&field)[kUINewAnimPathBytes])
{
    const char* value = iniGetString(file, section, key, "");
    // Cleared first, so both early returns leave an empty text instead of the previous one.
    field[0] = 0;
    if (!value)
        return;
    const size_t length = std::strlen(value);
    // The terminator needs a byte too: 99 characters fit the 100 bytes, 100 do not. A long value
    // is dropped whole, since a cut path would name another file.
    if (length >= sizeof(field)) {
        logMessage(0, "[%s] %s: %u characters, at most %u; no animation\n", section, key,
                   static_cast<unsigned>(length), static_cast<unsigned>(sizeof(field) - 1));
        return;
    }
    std::memcpy(field, value, length + 1);
}

} // namespace

// The part owns its animation, which is why copying is deleted: two copies would delete the same
// object.
sUINewAnimPart::~sUINewAnimPart()
{
    delete anim;
}

void sUINewAnimPart::Load(const char* file, const char* section)
{
    uiReadNewAnimPath(file, section, "animationDirectory", folder);
    uiReadNewAnimPath(file, section, "anim", name);
    // An empty name, also one rejected for its length, skips the block and leaves anim as it was,
    // null on a first load.
    if (name[0]) {
        delete anim;
        anim = new N_Animation(0);
        anim->Load(name, nullptr, 1, folder);
        anim->SetFlagTree(1);
    }
    // Read even without an animation, so the position is always set by Load.
    animX = Core::LimitCoord(iniGetInt(file, section, "animX", 0));
    animY = Core::LimitCoord(iniGetInt(file, section, "animY", 0));
}

bool sUINewAnimPart::HasTrack(const char* track) const
{
    return anim && anim->HasTrack(track);
}

void sUINewAnimPart::SelectTrack(const char* track)
{
    if (anim)
        anim->SelectTrack(track);
}

float sUINewAnimPart::TrackStart() const
{
    return anim ? anim->GetTrackStart() : 0.0f;
}

// Without an animation start and end are both 0, so a caller dividing by the track's length must
// allow for 0.
float sUINewAnimPart::TrackEnd() const
{
    return anim ? anim->GetTrackEnd() : 0.0f;
}

float sUINewAnimPart::Duration() const
{
    return anim ? anim->CalcDuration() : 0.0f;
}

void sUINewAnimPart::StopSounds()
{
    if (anim)
        anim->StopSounds(1);
}

void sUINewAnimPart::Instantiate(int* state)
{
    if (anim)
        anim->Instantiate(state);
}

void sUINewAnimPart::ResetInstances()
{
    if (anim)
        anim->ResetInstances();
}

void sUINewAnimPart::UpdateSounds(float from, float to)
{
    if (anim)
        anim->UpdateSounds(from, to);
}

// Neither time nor animX and animY is applied here; the caller passes the moment and the position.
void sUINewAnimPart::Draw(float t, float x, float y, float opacity)
{
    if (anim)
        anim->Draw(t, x, y, opacity, 1.0f, 1.0f, 0.0f);
}

} // namespace Core
