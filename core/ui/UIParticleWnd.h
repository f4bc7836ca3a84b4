// Core::UIParticleWnd ("particleWnd"): shows the particle effect its "effect" key names (a
// section of the particle effects file) at its position. The effect's stored position is the
// window's position at Load; moving the window moves the emitters with it. Trigger(a, b, c)
// starts the effect when a is non-zero, else stops it (at once when b is non-zero). Draw
// renders only the effect (no hidden test, no sprite, text or children).
#pragma once

#include "engine/ui/UIWndSprite.h"

namespace FxManager {
class cSimplePyro;
}

namespace Core {

class UIParticleWnd : public UIWndSprite {
public:
    UIParticleWnd() = default;
    ~UIParticleWnd() override; // deletes the effect

    // The sprite window's keys, then "effect": when not empty a new effect of that name, its
    // position the window's (x, y).
    void Load(const char* file, const char* section) override;
    // UIWnd::MoveBy, then the effect's emitters to (x - px, y - py), (px, py) being the
    // effect's stored position; 0.
    int MoveBy(int dx, int dy) override;
    int Trigger(int a, int b, int c) override; // a: StartEffect; else StopEffect(b != 0); 0
    int Update(int ms) override;               // the effect's, then UIWnd::Update
    int Draw() override;                       // the effect's Render; 0

    // ---- New virtual operations ----------------------------------------------------------------
    virtual void StartEffect();
    virtual void StopEffect(bool immediately);

    FxManager::cSimplePyro* GetEffect() const { return m_effect; }

private:
    FxManager::cSimplePyro* m_effect = nullptr;
};

} // namespace Core
