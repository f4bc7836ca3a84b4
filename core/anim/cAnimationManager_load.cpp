// Core::cAnimationManager: records from "data/animations.bin" and from XML elements.
#include "core/anim/cAnimationManager.h"

#include "core/util/cBinaryStream.h"
#include "engine/base/gFixedString.h"
#include "engine/base/strText.h"

namespace Core {

namespace {

// The seven flag bytes of a binary record, in file order.
constexpr uint8_t kBinaryFlagOrder[7] = {ANIM_FLIP_X,  ANIM_FLIP_Y,   ANIM_STICK_ON_END, ANIM_LOOP,
                                         ANIM_REVERSE, ANIM_CENTRED,  ANIM_ADDITIVE};

// A missing attribute and one that is not a number both give def.
int XmlIntAttribute(const TiXmlElement& element, const char* name, int def)
{
    int value = def;
    return element.QueryIntAttribute(name, &value) == TIXML_SUCCESS ? value : def;
}

} // namespace

bool cAnimationManager::LoadBinaryRecord(cBinaryStream& stream)
{
    // The fields have no names in the stream, so the order of these reads is the format. They are
    // all read before AddRecord, so a record cut short leaves nothing behind in the registry.
    const gFixedString<cBinaryStream::kTextSize> name(stream.ReadString());
    const gFixedString<cBinaryStream::kTextSize> group(stream.ReadString());
    const gFixedString<cBinaryStream::kTextSize> path(stream.ReadString());
    const gFixedString<cBinaryStream::kTextSize> alpha(stream.ReadString());
    const int32_t period = stream.ReadInt();
    const uint8_t frames = stream.ReadByte();
    uint8_t flagBytes[7];
    for (uint8_t& b : flagBytes)
        b = stream.ReadByte();
    if (stream.RanOut())
        return false;

    cAnimationDesc& record = m_records[static_cast<size_t>(AddRecord(name, group))];
    record.SetPath(path);
    record.SetAlpha(alpha);
    record.player.timer.SetPeriod(period);
    // The top bit is dropped: a byte of 200 becomes 72 frames.
    record.player.frames = frames & cAnimationPlayer::kFrameMask;
    // A zero byte clears its bit, which matters for loop and centred, set in a new player. Going
    // through SetFlag also keeps the timer's keep-end flag in step.
    for (int i = 0; i < 7; ++i)
        record.player.SetFlag(kBinaryFlagOrder[i], flagBytes[i] != 0);
    return true;
}

bool cAnimationManager::VisitEnter(const TiXmlElement& element, const TiXmlAttribute*)
{
    // Returning true lets the visitor go on into the children, so "Animation" elements are found
    // at any depth.
    if (strCompareNoCase(element.Value(), "Animation") != 0)
        return true;
    cAnimationDesc& record =
        m_records[static_cast<size_t>(AddRecord(element.Attribute("id"), element.Attribute("group")))];
    record.SetPath(element.Attribute("path"));
    record.SetAlpha(element.Attribute("alpha"));
    // A written 0 is a valid number and does not bring in the default, so it is replaced in the
    // next step. LoadBinaryRecord passes its period on as read.
    const int period = XmlIntAttribute(element, "period", 1000);
    record.player.timer.SetPeriod(period == 0 ? 1000 : period);
    // The cast keeps the low 8 bits and the mask 7 of them: 300 becomes 44.
    record.player.frames =
        static_cast<uint8_t>(XmlIntAttribute(element, "frames", 1)) & cAnimationPlayer::kFrameMask;
    cAnimationPlayer& player = record.player;
    player.SetFlag(ANIM_FLIP_X, XmlIntAttribute(element, "isFlipX", 0) != 0);
    player.SetFlag(ANIM_FLIP_Y, XmlIntAttribute(element, "isFlipY", 0) != 0);
    player.SetFlag(ANIM_STICK_ON_END, XmlIntAttribute(element, "StickOnEnd", 0) != 0);
    // Without the attribute the loop bit is cleared, although a new player starts with it set.
    player.SetFlag(ANIM_LOOP, XmlIntAttribute(element, "isLoop", 0) != 0);
    player.SetFlag(ANIM_REVERSE, XmlIntAttribute(element, "isReverse", 0) != 0);
    // The sense is turned round: a missing or zero isNoCenter means centred.
    player.SetFlag(ANIM_CENTRED, XmlIntAttribute(element, "isNoCenter", 0) == 0);
    player.SetFlag(ANIM_ADDITIVE, XmlIntAttribute(element, "isAdd", 0) != 0);
    return true;
}

} // namespace Core
