// The node-animation showcase of the demo screen.
#include "game/model/demoShowcase.h"

#include "core/anim/N_Animation.h"
#include "engine/app/appClock.h"

#include <cmath>

namespace {

constexpr const char* kShowcaseFile = "data/anim/demo/showcase.anm2";
constexpr const char* kShowcaseFolder = "data/";
constexpr float kShowcaseX = 894.0f; // the right column, between the bars and the walker
constexpr float kShowcaseY = 250.0f;

struct sDemoShowcase {
    N_Animation* root = nullptr;
    float duration = 0.0f;
    float lastTime = -1.0f;
    int variation = 0; // the random state of the copies and varied keys
};
sDemoShowcase g_showcase;

} // namespace

void demoShowcaseLoad()
{
    demoShowcaseUnload();
    g_showcase.root = new N_Animation(0);
    g_showcase.root->Load(kShowcaseFile, nullptr, 1, kShowcaseFolder);
    g_showcase.duration = g_showcase.root->CalcDuration();
    g_showcase.variation = static_cast<int>(appGetTime());
    g_showcase.root->Instantiate(&g_showcase.variation);
}

void demoShowcaseDraw(int time)
{
    N_Animation* root = g_showcase.root;
    if (!root || !(g_showcase.duration > 0.0f))
        return;
    const float t = std::fmod(static_cast<float>(time) / 1000.0f, g_showcase.duration);
    if (t < g_showcase.lastTime) { // a new lap: new copies, new numbers
        root->ResetInstances();
        root->Instantiate(&g_showcase.variation);
        g_showcase.lastTime = -1.0f;
    }
    // Keys at 0 fire from -1.
    root->UpdateSounds(t == 0.0f ? -1.0f : g_showcase.lastTime, t);
    g_showcase.lastTime = t;
    root->Draw(t, kShowcaseX, kShowcaseY, 1.0f, 1.0f, 1.0f, 0.0f);
}

void demoShowcaseUnload()
{
    delete g_showcase.root; // stops its sounds
    g_showcase = sDemoShowcase{};
}
