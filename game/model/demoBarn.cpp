// The demo barn with its animation script and sound set.
#include "game/model/demoBarn.h"

#include "core/anim/cAnimScript.h"
#include "core/anim/cAnimationManager.h"
#include "core/anim/cObjectSounds.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/sound/sndApi.h"

#include <memory>

namespace {

// Holds the barn's picture, script and sound set in one heap object that exists only between load
// and unload. Loading fills it and selects the script's state, updates advance script and sounds,
// and drawing puts the picture between the script's back and front parts. A click is tested
// against the picture's size and starts a sound. Without the object the other functions do
// nothing.
constexpr const char* kBarnSounds = "data/snd/gameSounds.ini";
constexpr const char* kBarnScript = "data/buildings/barn_script.ini";
constexpr gPoint kBarnAt{700, 686}; // the barn's centre
constexpr int32_t kBarnAction = 2000;

struct sDemoBarn {
    Core::cAnimationPlayer picture;
    Core::cAnimScript script;
    Core::cObjectSounds sounds;
};
std::unique_ptr<sDemoBarn> g_demoBarn;

} // namespace

void demoBarnLoad()
{
    sndLoadScript(kBarnSounds);
    g_demoBarn = std::make_unique<sDemoBarn>();
    if (const Core::cAnimationPlayer* barn = Core::gAnimationManager.Get("Barn"))
        g_demoBarn->picture.Assign(*barn);
    Core::cAnimScript& script = g_demoBarn->script;
    for (const char* state : {"Idle", "WorkerOperation", "WorkerJoy"})
        script.Load(kBarnScript, state);
    script.panX = kBarnAt.x;
    script.SetState(0, "WorkerJoy");
    g_demoBarn->sounds.Load("data/buildings/sounds.ini", "barn");
}

void demoBarnUpdate(int ms)
{
    if (!g_demoBarn)
        return;
    g_demoBarn->script.Update(ms);
    g_demoBarn->sounds.Update(ms);
}

void demoBarnDraw()
{
    if (!g_demoBarn)
        return;
    const sRenderState none{};
    g_demoBarn->script.DrawBack(kBarnAt, false, none, 0);
    g_demoBarn->picture.DrawAtInt(kBarnAt);
    g_demoBarn->script.DrawFront(kBarnAt, false, none, 0);
}

bool demoBarnClick(int x, int y)
{
    // The hit area comes from the sprite's size, so a barn without a picture cannot be clicked.
    if (!g_demoBarn || !g_demoBarn->picture.sprite)
        return false;
    const int w = g_demoBarn->picture.sprite->GetWidth(), h = g_demoBarn->picture.sprite->GetHeight();
    // The right and bottom edges are excluded: a picture 100 pixels wide takes x from 650 to 749.
    if (x < kBarnAt.x - w / 2 || x >= kBarnAt.x + w / 2 || y < kBarnAt.y - h / 2 ||
        y >= kBarnAt.y + h / 2)
        return false;
    g_demoBarn->sounds.Play(0, kBarnAt.x, kBarnAction, 1.0f);
    return true;
}

void demoBarnUnload()
{
    // Makes a repeated unload harmless to the sound script, which is released once for each barn
    // destroyed.
    if (!g_demoBarn)
        return;
    g_demoBarn->script.Clear();
    g_demoBarn.reset();
    // Comes after the reset, so the sound set is gone before the script that its sounds come from.
    sndUnloadScript(kBarnSounds);
}
