// Interface::UIBonusOnLevel: one round button of the bonus panel, for one bonus kind. It draws
// its base and back-layer animations, the charge animation while the kind is usable (once more
// additively under the pointer) and otherwise the recharge frame of the kind's progress; it
// announces becoming usable ("BonusAvailable" effect and sound, GameEvent::BonusAffordable) and
// reports a release to the panel. Its hit area is a circle.
//
// Layout keys (data/interface/bonuses.ini): "radius" of the button section; "anim0" (back
// layer), "anim1" (charge), "anim2" (base, which gives the button its size) of the kind's
// section. On the water levels the Respawn_bonus_places button takes "anim3" (back layer) and
// "anim4" (charge) of its section and draws no recharge frames.
#pragma once

#include "core/anim/cAnimationPlayer.h"
#include "engine/ui/UIWnd.h"

#include <cstdint>

namespace FxManager {
class cSimplePyro;
}

namespace Interface {

// The bonus kinds in table order: the button's name (also its animation and hint sections),
// the event posted on use, whether the button animates and sounds on use.
constexpr int kBonusKinds = 8;
struct sBonusKind {
    const char* name;
    int useEvent;
    bool activationAnimation;
};
const sBonusKind& bonusKind(int kind); // kind outside 0..7: an empty row
int bonusKindFromName(const char* name); // ASCII case ignored; -1 for no kind

class UIBonusOnLevel : public UIWnd {
public:
    static constexpr int kNoKind = kBonusKinds;
    static constexpr float kPressedScale = 0.9f;

    UIBonusOnLevel();
    ~UIBonusOnLevel() override; // the two effects

    // The effects, the radius of section, the three animations; size of the base animation,
    // name of the kind. The kind is set before.
    void Load(const char* file, const char* section) override;
    int OnPress(int code, int point) override;   // scale 0.9 while available, then the base
    int OnRelease(int code, int point) override; // the parent's OnCommand with this; 0
    int Update(int ms) override; // the charge animation and the effects, then the base
    int Draw() override;                         // see the header comment; 0
    bool HitTest(int px, int py) override;       // the circle of the radius, y shifted by 5
    void SetState(int state) override;           // the base; any state but 3: scale 1.0

    // Becoming available: the effect at the centre, the sound, GameEvent::BonusAffordable. Becoming
    // unavailable: silently. Otherwise nothing.
    void SetAvailable(bool on);
    // The use's animation: the charge animation from its first frame, scale 1.0, the sound
    // "BonusActivate" panned at the centre.
    void PlayActivation();

    int CentreX() const { return m_x + m_xs / 2; }
    int CentreY() const { return m_y + m_ys / 2; }

    int32_t kind = kNoKind;
    Core::cAnimationPlayer chargeAnim;
    Core::cAnimationPlayer backAnim;
    Core::cAnimationPlayer baseAnim;
    int32_t radius = 0;
    FxManager::cSimplePyro* availableEffect = nullptr;
    FxManager::cSimplePyro* endEffect = nullptr;
    bool available = false;
    int32_t lastChargeFrame = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool waterRespawn = false; // Respawn_bonus_places on a water level

private:
    void DrawRecharge(const gPoint& centre);
};

} // namespace Interface
