// The building's update and drawing: scripts, pulse, the rising reveal of a building at work.
#include "game/objects/buildings/cBuilding.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grSprite.h"

#include <algorithm>
#include <cmath>

namespace Map {

namespace {

// Scripts drawn only while their timer runs and is not paused.
bool buildingScriptRuns(const Core::cAnimScript& script)
{
    // A script whose timer has run out or is paused is left out of both drawing passes, so no
    // frozen worker stays on screen.
    return !script.timer.IsStopped() && !script.timer.IsPaused();
}

// Puts the same alpha into all four bytes of the colour, so the picture's colours fade together
// with its opacity: 128 gives 0x80808080. The clamp comes first because a value above 255 would
// spill into the neighbouring byte.
uint32_t buildingAlphaColour(int32_t alpha)
{
    const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0, 255));
    return (a << 24) | (a << 16) | (a << 8) | a;
}

} // namespace

// Advances scripts, pulse and sounds, then ends the passing states. JustBuilt and Upgraded last as
// long as the joy script's timer runs; once it has stopped, SetState moves the building to Built
// and calls OnBuildFinished or OnUpgradeFinished. If no joy was started, the next Update makes
// that change.
bool cBuilding::Update(int dt)
{
    cSubjectObject::Update(dt);
    // Worker scripts advance only while the building stands finished; in other states they hold
    // their place, while idle and joy go on in every state.
    if (state == BuildingState::Built || state == BuildingState::Upgraded ||
        state == BuildingState::JustBuilt)
        for (int i = kScriptWorkerOperation; i <= kScriptWorkerOperation3; ++i)
            scripts[i].Update(dt);
    pulse.Update(dt);
    scripts[kScriptIdle].Update(dt);
    scripts[kScriptWorkerJoy].Update(dt);
    buildingSounds.Update(dt);
    // Read after the joy script's own update, so the step that ends the joy also leaves the
    // passing state.
    if ((state == BuildingState::Upgraded || state == BuildingState::JustBuilt) &&
        scripts[kScriptWorkerJoy].timer.IsStopped())
        SetState(BuildingState::Built, false);
    return false;
}

// Keeps the picture and the workers moving without Update: this code advances neither pulse nor
// sounds and makes no change of state, so a JustBuilt building is not turned into Built here.
bool cBuilding::UpdateAfterLevelEnd(int dt)
{
    const bool fired = UpdateAnimation(dt);
    if (state == BuildingState::Built || state == BuildingState::Upgraded ||
        state == BuildingState::JustBuilt)
        for (int i = kScriptWorkerOperation; i <= kScriptWorkerOperation3; ++i)
            scripts[i].Update(dt);
    scripts[kScriptWorkerJoy].Update(dt);
    return fired;
}

// The lower bound of 1 keeps the building from shrinking or flipping while the sine is low or
// negative. With an amplitude of 1.05 the scale stays between 1 and 1.05 and swells only near the
// top of the wave.
float cBuilding::PulseScale() const
{
    return std::max(1.0f, pulseAmplitude * std::sin(pulse.current));
}

gPoint cBuilding::ScreenPoint(const sDrawContext& context) const
{
    return GetFramePlacement(context, 0, 0).point;
}

// Draw calls this twice, with front false before the building's picture and true after it, so one
// script can have parts on both sides of the building.
void cBuilding::DrawScripts(gPoint point, bool front)
{
    const bool highlighted = IsHighlighted();
    auto draw = [&](const Core::cAnimScript& script) {
        if (front)
            script.DrawFront(point, highlighted, drawState, overlayColor.argb);
        else
            script.DrawBack(point, highlighted, drawState, overlayColor.argb);
    };
    // Joy goes first in the back pass and last in the front pass, which makes it the outermost
    // layer on both sides.
    if (!front)
        draw(scripts[kScriptWorkerJoy]);
    // A broken building shows no idle or working scripts. The loop relies on the script constants
    // from idle to the third worker operation standing in a row.
    if (state != BuildingState::Broken)
        for (int i = kScriptIdle; i <= kScriptWorkerOperation3; ++i)
            if (buildingScriptRuns(scripts[i]))
                draw(scripts[i]);
    if (front)
        draw(scripts[kScriptWorkerJoy]);
}

// Draws two slices that meet at a line climbing with the work. For a picture 100 rows high at
// progress 0.25, split is 75: rows 0 to 74 come from slot 7 and rows 75 to 99 from slot 0. At
// progress 0 or 1 one slice has no rows and is skipped.
void cBuilding::DrawRisingReveal(const sDrawContext& context)
{
    // Progress outside 0 to 1 would put the split line outside the sprite.
    const float progress = std::clamp(operation.progressTimer.GetProgress(), 0.0f, 1.0f);
    const int slots[2] = {7, 0}; // not built over the top, built over the bottom
    for (int part = 0; part < 2; ++part) {
        const Core::cAnimationPlayer& player = anims[slots[part]];
        if (!player.sprite)
            continue;
        // Each slot has its own offset and height, so placement and split are worked out anew for
        // each part.
        const sFramePlacement placement =
            GetFramePlacement(context, animDeltas[slots[part]].x, animDeltas[slots[part]].y);
        const int w = player.sprite->GetWidth();
        const int h = player.sprite->GetHeight();
        const int split = static_cast<int>(static_cast<float>(h) * (1.0f - progress));
        const int top = part == 0 ? 0 : split;
        const int rows = part == 0 ? split : h - split;
        if (rows <= 0)
            continue;
        // The placement point is the picture's centre. The same `top` shifts source and target, so
        // a slice lands where it would in the whole picture.
        const int left = placement.point.x - w / 2;
        const int upper = placement.point.y - h / 2;
        grDrawSprite(mapDefaultDrawState(), left, upper + top, w, rows, player.sprite, 0, top, w,
                     rows, buildingAlphaColour(placement.alpha), player.GetTime());
    }
}

void cBuilding::DrawSignsAndEffects(const sDrawContext& context)
{
    // Hiding the building removes its sign, but its effects are still rendered.
    if (!IsHidden()) {
        const gPoint point = ScreenPoint(context);
        DrawSign(gPoint{point.x + boundX - boundXS, point.y + boundY - boundYS});
    }
    for (FxManager::cSimplePyro* effect : effects)
        if (effect)
            effect->Render();
}

void cBuilding::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    if (state == BuildingState::Upgrading) {
        // An animation index outside the slots falls back to a zero offset instead of reading past
        // animDeltas.
        const gPoint delta = currentAnim >= 0 && currentAnim < kObjectAnimSlots
                                 ? animDeltas[currentAnim]
                                 : gPoint{};
        const sFramePlacement placement = GetFramePlacement(*context, delta.x, delta.y);
        const float scale = PulseScale();
        CurrentPlayer().DrawScaledAlpha(placement.point, placement.alpha, placement.scaleX * scale,
                                        placement.scaleY * scale);
    } else if (state == BuildingState::NotBuilt) {
        cObject::Draw(context);
    } else if (state == BuildingState::Building || state == BuildingState::Repairing) {
        DrawRisingReveal(*context);
    } else {
        const gPoint point = ScreenPoint(*context);
        DrawScripts(point, false);
        cObject::Draw(context);
        DrawScripts(point, true);
    }
    // Sign and effects come last in every state, so they lie over the building.
    DrawSignsAndEffects(*context);
}

} // namespace Map
