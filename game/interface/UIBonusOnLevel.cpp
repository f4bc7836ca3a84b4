// One bonus button: its animations, availability, drawing and input.
#include "game/interface/UIBonusOnLevel.h"

#include "core/anim/cAnimationManager.h"
#include "core/anim/sndSettings.h"
#include "core/fx/cSimplePyro.h"
#include "core/util/valueLimits.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/CBaseSprite.h"
#include "game/model/cBonusController.h"
#include "game/objects/economyLevel.h"
#include "game/rules/cEventRegistry.h"

namespace {

// The row index is the kind. It is compared with Game::BonusKind and indexes the balance's wait
// periods, so the order must match both. The name doubles as window name and ini section, so
// renaming a row cuts the button off from its animations and its hint.
constexpr Interface::sBonusKind kBonusKindTable[Interface::kBonusKinds] = {
    {"Worker", GameEvent::BonusWorker, true},
    {"Speed", GameEvent::BonusSpeedOn, true},
    {"Respawn_bonus_places", GameEvent::BonusRespawn, false},
    {"TimeStop", GameEvent::BonusTimeStopOn, true},
    {"FastGen", GameEvent::BonusFastGenOn, true},
    {"More_Resources", GameEvent::BonusMoreResourcesOn, true},
    {"Fast_Operations", GameEvent::BonusFastOperationsOn, true},
    {"Gift", GameEvent::BonusGift, false},
};
// The name is an empty string, not null, so callers can use it without a check.
constexpr Interface::sBonusKind kNoBonusKind = {"", 0, false};

constexpr int kBonusHitShiftY = 5;
constexpr int kBonusAlpha = 255;

// The template of the animation named by key of section; nothing for an empty or unknown name.
void bonusTakeAnimation(Core::cAnimationPlayer& player, const char* file, const char* section,
                        const char* key)
{
    const char* name = iniGetString(file, section, key, "");
    if (!name || !name[0])
        return;
    // The record is copied, so each button plays and flags its own animation. When the key or the
    // record is missing, the player keeps what it had.
    if (const Core::cAnimationPlayer* record = Core::gAnimationManager.Get(name))
        player = *record;
}

void bonusDraw(const Core::cAnimationPlayer& player, const gPoint& centre, float sx, float sy)
{
    player.DrawScaledXY(gPointF{static_cast<float>(centre.x), static_cast<float>(centre.y)},
                        kBonusAlpha, sx, sy);
}

} // namespace

namespace Interface {

const sBonusKind& bonusKind(int kind)
{
    return kind >= 0 && kind < kBonusKinds ? kBonusKindTable[kind] : kNoBonusKind;
}

int bonusKindFromName(const char* name)
{
    for (int kind = 0; name && kind < kBonusKinds; ++kind)
        if (strCompareNoCase(name, kBonusKindTable[kind].name) == 0)
            return kind;
    return -1;
}

UIBonusOnLevel::UIBonusOnLevel() = default;

UIBonusOnLevel::~UIBonusOnLevel()
{
    if (availableEffect)
        availableEffect->Delete();
    if (endEffect)
        endEffect->Delete();
}

void UIBonusOnLevel::Load(const char* file, const char* section)
{
    // The effects are made once; a second Load keeps them and only reads the layout again.
    if (!availableEffect)
        availableEffect = new FxManager::cSimplePyro("BonusAvailable");
    if (!endEffect)
        endEffect = new FxManager::cSimplePyro("BonusEnd");
    radius = Core::LimitCoord(iniGetInt(file, section, "radius", 0));
    const char* own = bonusKind(kind).name;
    // On an underwater level the respawn button reads other keys for two layers, and Draw skips
    // the recharge frames. The base layer uses the same key in both cases.
    waterRespawn = kind == Game::BonusKind::RespawnBonusPlaces && economyIsUnderwaterLevel();
    if (waterRespawn) {
        bonusTakeAnimation(chargeAnim, file, "Respawn_bonus_places", "anim4");
        bonusTakeAnimation(backAnim, file, "Respawn_bonus_places", "anim3");
    } else {
        bonusTakeAnimation(chargeAnim, file, own, "anim1");
        bonusTakeAnimation(backAnim, file, own, "anim0");
    }
    bonusTakeAnimation(baseAnim, file, own, "anim2");
    // The centre for drawing, sounds and hits is derived from this size, so the button can be
    // placed only after Load. Without a base sprite the size is 0.
    m_xs = static_cast<int16_t>(baseAnim.sprite ? baseAnim.sprite->GetWidth() : 0);
    m_ys = static_cast<int16_t>(baseAnim.sprite ? baseAnim.sprite->GetHeight() : 0);
    SetName(own);
}

// ---- Availability and use ------------------------------------------------------------------------

void UIBonusOnLevel::SetAvailable(bool on)
{
    // The panel calls this on every update, so only the change from one state to the other may
    // act; otherwise the sound and the event would repeat each time.
    if (on && !available) {
        if (availableEffect) {
            availableEffect->SetPosition(static_cast<float>(CentreX()),
                                         static_cast<float>(CentreY()));
            availableEffect->Start();
        }
        available = true;
        sndPlayPanned("BonusAvailable", CentreX(), 1.0f);
        gamePostEvent(GameEvent::BonusAffordable);
    } else if (!on && available) {
        available = false;
    }
}

void UIBonusOnLevel::PlayActivation()
{
    chargeAnim.Start(0);
    // The press had shrunk the button to 0.9; the animation is to play at full size.
    scaleX = scaleY = 1.0f;
    sndPlayPanned("BonusActivate", CentreX(), 1.0f);
}

// ---- Window operations ---------------------------------------------------------------------------

int UIBonusOnLevel::Update(int ms)
{
    chargeAnim.Update(ms); // the use's animation plays from its restart
    if (availableEffect)
        availableEffect->Update(static_cast<float>(ms));
    if (endEffect)
        endEffect->Update(static_cast<float>(ms));
    return UIWnd::Update(ms);
}

void UIBonusOnLevel::DrawRecharge(const gPoint& centre)
{
    const int frames = chargeAnim.FrameCount();
    if (!chargeAnim.sprite || frames <= 0)
        return;
    const float progress = gBonusController ? gBonusController->GetProgress(kind) : 0.0f;
    // Progress 0.5 of 20 frames gives frame 10, and progress 1.0 gives 20, one past the last index
    // 19. That value serves as the mark for a completed recharge.
    const int frame = static_cast<int>(progress * static_cast<float>(frames));
    chargeAnim.DrawFrameScaled(centre, gPointF{scaleX, scaleY}, frame);
    // The end effect starts on the step from the last frame to the completed mark. On the next
    // draw lastChargeFrame already equals frames, so the effect is not started again.
    if (frame == frames && lastChargeFrame == frames - 1 && endEffect) {
        endEffect->SetPosition(static_cast<float>(centre.x), static_cast<float>(centre.y));
        endEffect->Start();
    }
    lastChargeFrame = frame;
}

int UIBonusOnLevel::Draw()
{
    // Layers go from back to front: base, back layer, then charge or recharge, with the two
    // effects on top.
    const gPoint centre{CentreX(), CentreY()};
    bonusDraw(baseAnim, centre, scaleX, scaleY);
    bonusDraw(backAnim, centre, scaleX, scaleY);
    if (available) {
        bonusDraw(chargeAnim, centre, scaleX, scaleY);
        if (m_state == UI_STATE_ACTIVE || m_state == UI_STATE_PRESS) {
            // The additive flag belongs to the player itself, so the flags are saved and put back;
            // otherwise the normal pass of the next draw would be additive as well.
            const uint8_t flags = chargeAnim.flags;
            chargeAnim.SetFlag(Core::ANIM_ADDITIVE, true);
            bonusDraw(chargeAnim, centre, scaleX, scaleY);
            chargeAnim.flags = flags;
        }
    } else if (!waterRespawn) {
        DrawRecharge(centre);
    }
    if (availableEffect)
        availableEffect->Render();
    if (endEffect)
        endEffect->Render();
    return 0;
}

int UIBonusOnLevel::OnPress(int code, int point)
{
    // The smaller scale lasts until SetState brings a state other than UI_STATE_PRESS, or until
    // PlayActivation resets it.
    if (available)
        scaleX = scaleY = kPressedScale;
    return UIWnd::OnPress(code, point);
}

int UIBonusOnLevel::OnRelease(int, int)
{
    // The release is passed on even when the button is unavailable; the panel's OnCommand decides
    // whether the bonus may be used.
    if (m_parent)
        m_parent->OnCommand(this);
    return 0;
}

void UIBonusOnLevel::SetState(int state)
{
    UIWnd::SetState(state);
    if (state != UI_STATE_PRESS)
        scaleX = scaleY = 1.0f;
}

bool UIBonusOnLevel::HitTest(int px, int py)
{
    // The sums are 64-bit so that the squares cannot overflow for far-off points. The shift of 5
    // puts the circle's middle 5 pixels above the drawn centre: with centre y 100 and radius 25,
    // the points straight above and below hit from y = 71 to 119. A radius of 0 is never hit.
    const int64_t dx = int64_t{px} - CentreX();
    const int64_t dy = int64_t{py} + kBonusHitShiftY - CentreY();
    return dx * dx + dy * dy < int64_t{radius} * radius;
}

} // namespace Interface
