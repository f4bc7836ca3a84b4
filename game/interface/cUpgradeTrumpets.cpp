// The upgrade fanfare: fading in and out, the trumpets and the effect.
#include "game/interface/cUpgradeTrumpets.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "game/interface/upgradeOwner.h"
#include "game/objects/buildings/cBuilding.h"

#include <cmath>

namespace Icon {

namespace {

constexpr const char* kTrumpetsEffect = "UpgradeTrumpets";
constexpr float kTrumpetsHiddenBelowAlpha = 10.0f;
constexpr int kTrumpetRows = 3;

// Rows for one or two trumpets leave their remaining cells at zero; upgradeTrumpetOffset refuses
// those positions.
struct sTrumpetRow {
    gPoint offsets[kTrumpetRows];
};

// By trumpet count 1..3.
const sTrumpetRow kTrumpetRowsByCount[kTrumpetRows] = {
    {{{2, -5}}},
    {{{-8, -5}, {12, -5}}},
    {{{-8, -5}, {12, -5}, {2, -10}}},
};

} // namespace

// For three trumpets, k = 2 gives (2, -10), the raised middle one. On false the output is left as
// it was.
bool upgradeTrumpetOffset(int count, int k, gPoint* out)
{
    if (count < 1 || count > kTrumpetRows || k < 0 || k >= count)
        return false;
    *out = kTrumpetRowsByCount[count - 1].offsets[k];
    return true;
}

cUpgradeTrumpets::cUpgradeTrumpets()
    : effect(std::make_unique<FxManager::cSimplePyro>(kTrumpetsEffect))
{
    SetFlag(Map::OBJECT_CLICKABLE, false);
}

// The effect is held by a unique_ptr and cannot be copied, so the members are listed by hand; a
// new field must be added here or clones will lose it. The copy's effect is new and does not run
// until the copy is shown.
cUpgradeTrumpets::cUpgradeTrumpets(const cUpgradeTrumpets& other)
    : cIcon(other), fadeTimer(other.fadeTimer), alpha(other.alpha), fadeStart(other.fadeStart),
      fadeEnd(other.fadeEnd), fadeSpeed(other.fadeSpeed), stayTimer(other.stayTimer),
      shownOnce(other.shownOnce), scale(other.scale),
      effect(std::make_unique<FxManager::cSimplePyro>(kTrumpetsEffect)), trumpets(other.trumpets)
{
}

// Defined here because the header only declares cSimplePyro, and unique_ptr needs the complete
// type to delete it.
cUpgradeTrumpets::~cUpgradeTrumpets() = default;

Map::cObject* cUpgradeTrumpets::Clone()
{
    return new cUpgradeTrumpets(*this);
}

void cUpgradeTrumpets::StartFade(float from, float to, int length)
{
    fadeStart = from;
    fadeEnd = to;
    fadeSpeed = length > 0 ? (to - from) / static_cast<float>(length) : 0.0f;
    // Alpha is set at once, so a Draw before the next Update already uses the new fade's first
    // value.
    alpha = from;
    fadeTimer.SetPeriod(length);
    fadeTimer.Restart();
}

void cUpgradeTrumpets::SetHidden(bool hidden)
{
    SetFlag(Map::OBJECT_HIDDEN, hidden);
    if (hidden) {
        effect->Stop(false);
        return;
    }
    // Level 1 gives two trumpets. Without a building the earlier count is kept.
    if (const Map::cBuilding* building = upgradeOwner(*this))
        trumpets = building->upgradeLevel + 1;
    StartFade(0.0f, 255.0f, kTrumpetsFadeMs);
    stayTimer.SetPeriod(kTrumpetsStayMs);
    // Both timers start together: the fade-in ends at about 300 ms, full alpha holds until 2000
    // ms, and the fade-out ends near 2300 ms. Showing it again while visible starts everything
    // over.
    stayTimer.Restart();
    effect->MoveTo(x + static_cast<float>(gameSideOffset()), y);
    effect->Start();
    anims[1].timer.Restart();
}

void cUpgradeTrumpets::SetPositionInt(gPoint point)
{
    // Only positions given as whole numbers pass through the clamp; SetPosition itself is called
    // with the result.
    const gPoint clear = ClampToScreen(point);
    SetPosition(gPointF{static_cast<float>(clear.x), static_cast<float>(clear.y)});
}

bool cUpgradeTrumpets::UpdateAnimation(int dt)
{
    anims[1].Update(dt);
    return false;
}

bool cUpgradeTrumpets::Update(int dt)
{
    // The fade is handled before the stay timer, so a fade-out started below first moves in the
    // next call.
    if (!fadeTimer.IsStopped()) {
        alpha += static_cast<float>(dt) * fadeSpeed;
        if (fadeTimer.Update(dt)) {
            alpha = fadeEnd;
            // The fade-out ends at 0 and hides the icon, which also stops the effect; the fade-in
            // ends at 255 and only records that it was shown.
            if (alpha < kTrumpetsHiddenBelowAlpha)
                SetHidden(true);
            else
                shownOnce = 1;
        }
    }
    if (stayTimer.Update(dt)) {
        StartFade(255.0f, 0.0f, kTrumpetsFadeMs);
        effect->Stop(false);
    }
    // The effect goes on being updated after Stop as well.
    effect->Update(static_cast<float>(dt));
    return cObject::Update(dt);
}

void cUpgradeTrumpets::Draw(const Map::sDrawContext* context)
{
    if (!Map::mapContextUsable(context))
        return;
    // Rendered first, so the sprites lie over the effect.
    effect->Render();
    const int drawAlpha = fadeTimer.IsStopped() ? 255 : static_cast<int>(std::lround(alpha));
    const gPoint point{
        static_cast<int>(std::lround(x + static_cast<float>(gameSideOffset() + context->x))),
        static_cast<int>(std::lround(y + static_cast<float>(context->y)))};
    anims[0].DrawScaledAlpha(point, drawAlpha, 1.0f, 1.0f);
    for (int k = 0; k < trumpets; ++k) {
        gPoint offset;
        // A count above three has no row and fails at k = 0, so no trumpets are drawn while the
        // rest still is.
        if (!upgradeTrumpetOffset(trumpets, k, &offset))
            break;
        anims[2].DrawScaledAlpha(gPoint{point.x + offset.x, point.y + offset.y}, drawAlpha, 1.0f,
                                 1.0f);
    }
    anims[1].DrawScaledAlpha(gPoint{point.x + animDeltas[1].x, point.y + animDeltas[1].y},
                             drawAlpha, scale, scale);
}

bool cUpgradeTrumpets::OnClick(bool)
{
    return false;
}

} // namespace Icon
