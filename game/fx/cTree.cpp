// The swaying tree (see cTree.h).
#include "game/fx/cTree.h"

#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grSprite.h"
#include "game/map/cFog.h"
#include "game/map/cMap.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Map {

namespace {

// Draws a tree as two tinted layers, trunk and leaves, on one quad whose top edge sways. Loading
// reads the colours and derives fixed random offsets from seeds, and OnLevelLoaded picks the
// starting state from the fog. After that Draw itself watches the fog and starts the change to
// alive, dying or fading, so the state changes only when the tree is drawn. UpdateAnimation
// advances the times that the colours and the sway are computed from, and Update removes the tree
// once its fade has ended.
constexpr float kTreeTurn = 6.28f;

sTreeColour treeColourFromIni(const char* file, const char* section, const char* prefix)
{
    auto byte = [&](const char* channel) {
        const std::string key = std::string(prefix) + channel;
        // The cast keeps the low eight bits, so 256 in the file reads as 0.
        return static_cast<uint8_t>(iniGetInt(file, section, key.c_str(), 0));
    };
    sTreeColour colour;
    colour.r = byte("R");
    colour.g = byte("G");
    colour.b = byte("B");
    colour.a = 255;
    return colour;
}

uint8_t treeChannel(uint8_t dead, uint8_t live, float c, int32_t offset)
{
    const float value = static_cast<float>(dead) +
                        (static_cast<float>(live) - static_cast<float>(dead)) * c +
                        static_cast<float>(offset);
    // Dead 100, live 200, c 0.5 and offset -20 give 130. Without the clamp a result of 270 would
    // wrap to 14.
    return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lrintf(value)), 0, 255));
}

uint32_t treeArgb(const sTreeColour& colour)
{
    return (static_cast<uint32_t>(colour.a) << 24) | (static_cast<uint32_t>(colour.r) << 16) |
           (static_cast<uint32_t>(colour.g) << 8) | colour.b;
}

// The sprite's whole frame into the quad, one colour at every corner.
void treeDrawInto(const Core::cAnimationPlayer& player, const gPointF quad[4], uint32_t argb)
{
    if (!player.sprite)
        return;
    const float w = static_cast<float>(player.sprite->GetWidth());
    const float h = static_cast<float>(player.sprite->GetHeight());
    const gPointF source[4] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
    const uint32_t diffuse[4] = {argb, argb, argb, argb};
    const uint32_t specular[4] = {0, 0, 0, 0};
    grDrawSpriteFrame(mapDefaultDrawState(), quad, player.sprite, source, diffuse, specular,
                      player.GetTime());
}

} // namespace

int32_t cTreeRandom::Next()
{
    // A linear congruential step: the same seed always gives the same sequence, so a tree looks
    // alike at each load. Results are 0 to 32767.
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int32_t>((m_state >> 16) & 0x7FFFu);
}

cTree::cTree()
{
    SetFlag(OBJECT_CLICKABLE, false);
}

bool cTree::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    leavesLive = treeColourFromIni(file, section, "LeavesLive");
    leavesDead = treeColourFromIni(file, section, "LeavesDead");
    trunkLive = treeColourFromIni(file, section, "TrunkLive");
    trunkDead = treeColourFromIni(file, section, "TrunkDead");
    auto readInt = [&](const char* key) { return iniGetInt(file, section, key, 0); };
    randomSeed = readInt("RandomSeed");
    // A colour channel's offset: 0..255 (twice it is the draw's range).
    randomMax = std::clamp(readInt("RandomMax"), 0, 255);
    scaleRandomSeed = readInt("ScaleRandomSeed");
    scaleRandomMax = Core::LimitScale(static_cast<float>(readInt("ScaleRandomMax")));
    ampl = iniGetFloat(file, section, "ampl", 0.0f);
    phase = iniGetFloat(file, section, "phase", 0.0f);
    scale = Core::LimitScale(iniGetFloat(file, section, "scale", 0.0f));
    deleteOutsideFog = readInt("DeleteOutsideFog") != 0;
    swayPeriod = readInt("period");
    // Comes last because it works from the seeds, limits, phase and period read above.
    SetupAfterLoad();
    return true;
}

void cTree::SetupAfterLoad()
{
    for (int slot : {0, 1}) {
        Core::cAnimationPlayer& player = anims[slot];
        if (!player.sprite)
            continue;
        // Stopped on the last frame: the tree shows itself alive.
        player.SetFlag(Core::ANIM_STICK_ON_END, true);
        player.Stop();
    }
    // The layer with the longer period leads the colour change, so the tint does not finish before
    // the slower animation; a tie goes to slot 1.
    tintSlot = anims[1].timer.period >= anims[0].timer.period ? 1 : 0;

    colourOffsets[0] = colourOffsets[1] = colourOffsets[2] = 0;
    if (randomMax > 0) {
        cTreeRandom random(randomSeed);
        // With randomMax 10 the offsets run from -10 to 9. One offset per channel is shared by
        // leaves and trunk.
        for (int32_t& offset : colourOffsets)
            offset = random.Next() % (2 * randomMax) - randomMax;
    }
    sizeOffset = 0.0f;
    const int32_t sizeRange = static_cast<int32_t>(scaleRandomMax * 200.0f);
    // The range is tested as well, since a tiny maximum truncates to 0 and the modulo would divide
    // by zero. A maximum of 1 gives offsets from -1.00 to 0.99.
    if (scaleRandomMax != 0.0f && sizeRange != 0) {
        cTreeRandom random(scaleRandomSeed);
        sizeOffset = static_cast<float>(random.Next() % sizeRange) * 0.01f - scaleRandomMax;
    }

    // The angle covers about one full turn, so the sine ends almost where it began.
    sway.Setup(swayPeriod, phase, phase + kTreeTurn);
    sway.Restart();
}

void cTree::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    // A scale of 0 would give the tree no base size and also freeze its sway, as UpdateAnimation
    // multiplies the time by it.
    if (scale == 0.0f)
        scale = 1.0f;
    if (!gMap || !gFog)
        return;
    const gPoint point{
        static_cast<int>(std::lrintf(static_cast<float>(gameSideOffset()) + x)),
        static_cast<int>(std::lrintf(y))};
    underFog = gFog->IsFogged(point);
    if (!underFog)
        return;
    sway.timer.Stop();
    // Stopped and reversed, both show their first frame.
    for (int slot : {0, 1})
        anims[slot].SetFlag(Core::ANIM_REVERSE, true);
}

bool cTree::UpdateAnimation(int dt)
{
    const bool fired = cObject::UpdateAnimation(dt);
    // Both layers must advance together; slot 1 is left out when it is the current one, so it is
    // not stepped twice.
    if (currentAnim != 1)
        anims[1].Update(dt);
    // Scale also sets the sway's speed: 16 ms at scale 2 counts as 32.
    sway.Update(static_cast<int32_t>(std::lrintf(static_cast<float>(dt) * scale)));
    return fired;
}

bool cTree::Update(int dt)
{
    if (fadeOutTimer.Update(dt))
        Remove();
    // Runs after the removal check, and the flag is read last, so the end of the fade is reported
    // in the same update.
    cObject::Update(dt);
    return IsRemoved();
}

void cTree::PlayBothFrom0(bool backwards)
{
    for (int slot : {0, 1}) {
        anims[slot].SetFlag(Core::ANIM_REVERSE, backwards);
        anims[slot].Start(0);
    }
}

void cTree::ComputeColours(sTreeColour& leaves, sTreeColour& trunk) const
{
    const Core::cAnimationPlayer& lead = anims[tintSlot];
    float c = 0.0f;
    // A single frame has no running time to follow, so the fog state picks the tint directly:
    // nearly dead or fully live. With more frames, c is the elapsed share of the period, and a
    // zero period leaves it at 0.
    if (lead.FrameCount() <= 1)
        c = underFog ? 0.01f : 1.0f;
    else if (lead.timer.period != 0)
        c = static_cast<float>(lead.GetTime()) / static_cast<float>(lead.timer.period);
    const int32_t* off = colourOffsets;
    leaves.r = treeChannel(leavesDead.r, leavesLive.r, c, off[0]);
    leaves.g = treeChannel(leavesDead.g, leavesLive.g, c, off[1]);
    leaves.b = treeChannel(leavesDead.b, leavesLive.b, c, off[2]);
    trunk.r = treeChannel(trunkDead.r, trunkLive.r, c, off[0]);
    trunk.g = treeChannel(trunkDead.g, trunkLive.g, c, off[1]);
    trunk.b = treeChannel(trunkDead.b, trunkLive.b, c, off[2]);
    uint8_t alpha = 255;
    // The fade applies to both layers alike: progress 0.4 gives 153.
    if (!fadeOutTimer.IsStopped())
        alpha = static_cast<uint8_t>(
            std::clamp(255.0f - fadeOutTimer.GetProgress() * 255.0f, 0.0f, 255.0f));
    leaves.a = trunk.a = alpha;
}

void cTree::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    const int px = static_cast<int>(std::lrintf(static_cast<float>(gameSideOffset()) + x)) +
                   context->x;
    const int py = static_cast<int>(std::lrintf(y)) + context->y;

    // The fog at the base point: revealed, the tree comes alive (or starts fading out);
    // covered again, it dies back.
    if (gFog) {
        const bool covered = gFog->IsFogged(gPoint{px, py});
        // Comparing with the remembered state makes each crossing act once, not at every draw.
        if (underFog && !covered) {
            underFog = false;
            if (deleteOutsideFog) {
                fadeOutTimer.SetPeriod(kTreeFadeOutMs);
                fadeOutTimer.Restart();
            } else {
                PlayBothFrom0(false);
                sway.Restart();
            }
            gamePostEvent(GameEvent::TreeOutOfFog);
        } else if (!underFog && covered) {
            underFog = true;
            sway.timer.Stop();
            PlayBothFrom0(true);
        }
    }

    // The leaves' size is used for both layers, the trunk's only when there are no leaves.
    const CBaseSprite* sizing = anims[0].sprite ? anims[0].sprite : anims[1].sprite;
    if (!sizing)
        return;
    const float s = scale + sizeOffset;
    const float hw = static_cast<float>(sizing->GetWidth() / 2) * s;
    // The object's position is the middle of the tree's foot: height 200 at s 1 puts the top 200
    // pixels above it.
    const float top = static_cast<float>(py) - static_cast<float>(sizing->GetHeight() / 2) * s * 2.0f;
    // Added to the two upper corners only, so the foot stays in place while the crown leans.
    const float d = std::sin(sway.current) * ampl * s;

    sTreeColour leaves, trunk;
    ComputeColours(leaves, trunk);

    const float fx = static_cast<float>(px);
    const float fy = static_cast<float>(py);
    gPointF quad[4] = {{fx - hw + d, top}, {fx + hw + d, top}, {fx + hw, fy}, {fx - hw, fy}};
    // Swapping left and right corners mirrors the picture but keeps the outline, so the lean is
    // not reversed.
    if (isFlipX) {
        std::swap(quad[0], quad[1]);
        std::swap(quad[2], quad[3]);
    }
    // The trunk goes first so that the leaves cover it.
    treeDrawInto(anims[1], quad, treeArgb(trunk));
    treeDrawInto(anims[0], quad, treeArgb(leaves));
}

} // namespace Map
