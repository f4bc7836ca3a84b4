// The game effects' tests: the recording particle library of the effect layer's tests in place
// of the module, a fresh registry and a working folder with the effects files.
#pragma once

#include "core/fx/fxTestKit.h"
#include "fxSoundCapture.h"
#include "game/fx/cBezierPyro.h"
#include "game/fx/cFireWorks.h"
#include "game/fx/cTaskEffect.h"
#include "game/fx/fxManager.h"

namespace gamefxtest {

using namespace fxtest;

class GameFxTest : public FxTest {
protected:
    void SetUp() override
    {
        FxTest::SetUp();
        fxSoundCalls().clear();
        FxManager::ResetPyroEffects();
        EffectsIni("[main]\n"
                   "[FireWork]\nname=data/fx/particles/firework.ptc\n"
                   "[TaskFlare]\nname=data/fx/particles/flare.ptc\n");
        folder.Write("data/fx/particles/firework.ptc", "bytes");
        folder.Write("data/fx/particles/flare.ptc", "bytes");
        ::testing::internal::CaptureStdout(); // the registry prints its file paths
        UseFakeLibrary();
        ::testing::internal::GetCapturedStdout();
    }
    void TearDown() override
    {
        delete FxManager::gFireWorks; // the globals a test made
        FxManager::gFireWorks = nullptr;
        delete FxManager::gTaskEffect;
        FxManager::gTaskEffect = nullptr;
        FxManager::ResetPyroEffects(); // the fake's files go with the test
        FxTest::TearDown();
    }
    static cFakeInstance* Instance(const FxManager::cSimplePyro* fx, int i = 0)
    {
        return static_cast<cFakeInstance*>(fx->GetInstance(i));
    }
    // Every instance of the effect made to have nothing left (or something again).
    static void SetAlive(const FxManager::cSimplePyro* fx, int alive)
    {
        for (int i = 0; i < fx->GetInstanceCount(); ++i)
            if (fx->GetInstance(i))
                Instance(fx, i)->alive = alive;
    }
};

} // namespace gamefxtest
