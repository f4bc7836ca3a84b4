// The focus marker: keys, saving, the pulse and the status drawing.
#include "game/interface/cFocusMarker.h"

#include "core/util/cBinaryStream.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"

#include <cmath>
#include <numbers>

namespace Icon {

// Draws a pulsing marker whose picture follows the operation status of its parent object. While
// the marker is shown, Update copies the owner's status into the slot index; UpdateAnimation
// advances the pulse, and Draw combines both. OnLevelLoaded has to run first, since it gives the
// pulse its range and period. The same four settings travel through the ini file and the binary
// stream, while the status itself is not written by either save method.
cFocusMarker::cFocusMarker()
{
    SetFlag(Map::OBJECT_HIDDEN, true);
    SetFlag(Map::OBJECT_CLICKABLE, false);
}

bool cFocusMarker::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    small = iniGetInt(file, section, "isSmall", 0) != 0;
    scale = static_cast<float>(iniGetFloat(file, section, "scale", 0.0f));
    if (scale == 0.0f)
        scale = 1.0f;
    green = iniGetInt(file, section, "isGreen", 0) != 0;
    // Slot 0 is only the starting picture: once the marker is shown and its owner is found, Update
    // overwrites it.
    if (green)
        status = 0;
    saveable = iniGetInt(file, section, "isSaveble", 0) != 0;
    return true;
}

bool cFocusMarker::Load(Core::cBinaryStream& stream)
{
    const bool loaded = cObject::Load(stream);
    // The stream carries no keys here, so the order and types of these reads must match Save
    // exactly. They run even when the base load reports failure, and its result is what the caller
    // gets.
    small = stream.ReadInt() != 0;
    scale = stream.ReadFloat();
    green = stream.ReadInt() != 0;
    saveable = stream.ReadInt() != 0;
    if (green)
        status = 0;
    return loaded;
}

void cFocusMarker::Save(Core::cBinaryStream& stream)
{
    cObject::Save(stream);
    stream.WriteInt(small ? 1 : 0);
    stream.WriteFloat(scale);
    stream.WriteInt(green ? 1 : 0);
    stream.WriteInt(saveable ? 1 : 0);
}

void cFocusMarker::SaveToIni(const char* file)
{
    cObject::SaveToIni(file);
    const char* section = name.c_str();
    iniSetInt(file, section, "isSmall", small ? 1 : 0, false);
    iniSetFloat(file, section, "scale", scale, false);
    iniSetInt(file, section, "isGreen", green ? 1 : 0, false);
    iniSetInt(file, section, "isSaveble", saveable ? 1 : 0, false);
}

Map::cObject* cFocusMarker::Clone()
{
    auto* copy = new cFocusMarker(*this);
    // The copy draws nothing until Update reads a status from its own owner.
    copy->status = kFocusNoStatus;
    return copy;
}

void cFocusMarker::SetHidden(bool hidden)
{
    SetFlag(Map::OBJECT_HIDDEN, hidden);
}

void cFocusMarker::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    // Over 0 to pi the sine rises from 0 to 1 and falls back, so a sweep begins and ends at the
    // full scale.
    pulse.Setup(kFocusPulseMs, 0.0f, std::numbers::pi_v<float>);
    pulse.Restart();
}

bool cFocusMarker::UpdateAnimation(int dt)
{
    const bool fired = cObject::UpdateAnimation(dt);
    pulse.Update(dt);
    return fired;
}

bool cFocusMarker::Update(int dt)
{
    cObject::Update(dt);
    // A hidden marker, or one whose owner is not found, keeps its last status.
    if (!IsHidden() && gMap)
        if (cObject* owner = gMap->FindById(parentId))
            status = static_cast<int32_t>(owner->GetOperationStatus()); // its slot
    return false;
}

float cFocusMarker::PulsedScale() const
{
    // With scale 1 the result goes from 1.0 down to 0.9 at the middle of the sweep and back to
    // 1.0.
    return scale - std::sin(pulse.current) * kFocusPulseAmplitude;
}

void cFocusMarker::Draw(const Map::sDrawContext* context)
{
    // The status indexes anims below, so only 0 to 3 may pass.
    if (!Map::mapContextUsable(context) || status < 0 || status >= kFocusNoStatus)
        return;
    const gPoint point{
        static_cast<int>(std::lround(x + static_cast<float>(gameSideOffset() + context->x))),
        static_cast<int>(std::lround(y + static_cast<float>(context->y)))};
    const float drawScale = PulsedScale();
    anims[status].DrawScaledAlpha(point, 255, drawScale, drawScale);
}

bool cFocusMarker::OnClick(bool)
{
    return false;
}

} // namespace Icon
