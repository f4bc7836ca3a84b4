// The recording particle library of the effect tests in place of the module, for map objects
// whose effects are to be watched: the named effects each play a one-emitter file. Keep it a
// member of the fixture, so that it outlives the map (the objects destroy their effects).
#pragma once

#include "core/fx/cSimplePyro.h"
#include "core/fx/fxTestKit.h"
#include "core/fx/fxRegistry.h"
#include "engine/graphics/pyroLibrary.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

class FakeParticles {
public:
    FakeParticles() = default;
    FakeParticles(const FakeParticles&) = delete;
    FakeParticles& operator=(const FakeParticles&) = delete;
    ~FakeParticles()
    {
        if (!m_used)
            return;
        gPyroLibrary = m_real;
        FxManager::ResetPyroEffects();
    }
    // The effects file naming these effects, read; the fake library from now on.
    void Use(TempWorkFolder& work, std::initializer_list<const char*> names)
    {
        std::string ini = "\xEF\xBB\xBF[main]\n";
        for (const char* name : names)
            ini += std::string("[") + name + "]\nname=data/fx/particles/dot.ptc\n";
        work.Write("data/fx/pyroeffects.ini", ini);
        work.Write("data/fx/particles/dot.ptc", "bytes");
        FxManager::ResetPyroEffects();
        ::testing::internal::CaptureStdout(); // the registry prints its file paths
        FxManager::LoadPyroEffects();
        ::testing::internal::GetCapturedStdout();
        if (!m_used)
            m_real = gPyroLibrary;
        gPyroLibrary = &fake;
        m_used = true;
    }
    // Where the effect's first instance showed its particles at its last render.
    static bool DrawnAt(const FxManager::cSimplePyro* effect, float& x, float& y)
    {
        const auto* instance =
            effect ? static_cast<const fxtest::cFakeInstance*>(effect->GetInstance(0)) : nullptr;
        return instance && instance->DrawnAt(x, y);
    }

    fxtest::cFakeLibrary fake;

private:
    PyroParticles::ILibrary* m_real = nullptr;
    bool m_used = false;
};
