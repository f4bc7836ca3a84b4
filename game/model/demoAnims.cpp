// The demo row of animation players.
#include "game/model/demoAnims.h"

#include "core/anim/cAnimationManager.h"
#include "engine/graphics/grDraw.h"

#include <cmath>

namespace {

// Keeps one animation player per slot of this enum in a single shared row. Loading copies registry
// players into the slots and starts them; each update step advances them together with the sign's
// countdown and the turning angle, and drawing places them at fixed points. Update and draw return
// at once until loading has set the loaded flag, and again after unloading has cleared it.
enum eDemoAnim { kWalk, kSign, kArrow, kFlipped, kScaled, kLamp, kGlow, kTurning, kDemoAnimCount };

struct sDemoAnimRow {
    Core::cAnimationPlayer players[kDemoAnimCount];
    int signWait = 0; // ms until the sign shows again
    float angle = 0.0f;
    bool loaded = false;
};
sDemoAnimRow g_demoAnims;

void DemoAnimAssign(eDemoAnim slot, const char* name)
{
    // A name the registry does not find leaves the slot's player unassigned and unstarted.
    if (const Core::cAnimationPlayer* t = Core::gAnimationManager.Get(name)) {
        g_demoAnims.players[slot].Assign(*t);
        g_demoAnims.players[slot].Start(0);
    }
}

} // namespace

void demoAnimsLoad()
{
    DemoAnimAssign(kWalk, "Worker_Walk");
    DemoAnimAssign(kSign, "Object_Sign_Yes");
    DemoAnimAssign(kArrow, "ObjectHint_Arrow");
    DemoAnimAssign(kFlipped, "Worker_Walk");
    // Set on this slot's own player once it has been assigned; the other two walkers stay
    // unflipped.
    g_demoAnims.players[kFlipped].SetFlag(Core::ANIM_FLIP_X, true);
    DemoAnimAssign(kScaled, "Worker_Walk");
    DemoAnimAssign(kLamp, "Lamp");
    DemoAnimAssign(kGlow, "Lamp_Glow");
    DemoAnimAssign(kTurning, "ObjectHint_Arrow");
    g_demoAnims.signWait = 3000;
    g_demoAnims.angle = 0.0f;
    g_demoAnims.loaded = true;
}

void demoAnimsUnload()
{
    for (Core::cAnimationPlayer& p : g_demoAnims.players)
        p.Release();
    g_demoAnims.loaded = false;
}

void demoAnimsUpdate(int ms)
{
    if (!g_demoAnims.loaded)
        return;
    for (Core::cAnimationPlayer& p : g_demoAnims.players)
        p.Update(ms);
    g_demoAnims.signWait -= ms;
    // With 25 ms steps the wait runs out on the 120th step. It is then set afresh, so any
    // overshoot of a longer step is dropped.
    if (g_demoAnims.signWait <= 0) {
        g_demoAnims.players[kSign].Start(0);
        g_demoAnims.signWait = 3000;
    }
    // A 25 ms step adds 0.05 radians, so a full turn takes about 3142 ms; fmod keeps the angle
    // below two pi however long the demo runs.
    g_demoAnims.angle = std::fmod(g_demoAnims.angle + 0.002f * static_cast<float>(ms), 6.2831853f);
}

void demoAnimsDraw()
{
    if (!g_demoAnims.loaded)
        return;
    const Core::cAnimationPlayer* p = g_demoAnims.players;
    grFillRect(8, 612, 1016, 760, 0xFF1B2838u);
    p[kWalk].DrawAtInt(gPoint{50, 686});
    p[kSign].DrawAtInt(gPoint{125, 686});
    p[kArrow].DrawAtInt(gPoint{190, 686});
    p[kFlipped].DrawAtInt(gPoint{260, 686});
    p[kScaled].DrawScaledAtInt(gPoint{350, 686}, 1.5f, 255);
    p[kLamp].DrawAtInt(gPoint{460, 690});
    // Drawn after the lamp so that it lies over it, 24 pixels higher.
    p[kGlow].DrawAtInt(gPoint{460, 666});
    p[kTurning].DrawRotated(g_demoAnims.angle, gPointF{570.0f, 686.0f}, 1.0f, 1.0f);
}
