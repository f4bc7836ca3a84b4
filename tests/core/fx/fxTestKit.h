// The effect layer's tests: a recording particle library to stand in for the module, the
// recorder device, and particle and effect files written into a fresh working folder.
#pragma once

#include "core/fx/fxRegistry.h"
#include "engine/app/appVersion.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/pyroLibrary.h"
#include "particles/particleFormat.h"
#include "platform/os/osMessageBox.h"
#include "platform/render/recorder/rdRecorder.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace fxtest {

using namespace PyroParticles;

// One call of a fake instance: its name and values.
struct sFakeCall {
    std::string name;
    std::vector<float> values;
};

class cFakeInstance final : public IEmitterInstance {
public:
    cFakeInstance(std::vector<cFakeInstance*>* alive, int* destroyed)
        : m_alive(alive), m_destroyed(destroyed)
    {
        m_alive->push_back(this);
    }
    void Restart() override { calls.push_back({"Restart", {}}); }
    void Render() override { calls.push_back({"Render", {}}); }
    void Simulate(float t, float s, float x, float y, float z, bool emit) override
    {
        calls.push_back({"Simulate", {t, s, x, y, z, emit ? 1.0f : 0.0f}});
    }
    void Advance(float t, float s) override { calls.push_back({"Advance", {t, s}}); }
    int IsAlive() override { return alive; }
    void Place(float x, float y, float z) override { calls.push_back({"Place", {x, y, z}}); }
    int HasEnded() override { return ended; }
    void Destroy(int) override
    {
        ++*m_destroyed;
        m_alive->erase(std::find(m_alive->begin(), m_alive->end(), this));
        delete this;
    }
    // Calls of one name.
    std::vector<sFakeCall> Named(const std::string& name) const
    {
        std::vector<sFakeCall> out;
        for (const sFakeCall& c : calls)
            if (c.name == name)
                out.push_back(c);
        return out;
    }

    // Where the particles showed at the last Render: the point of the last simulation plus the
    // placement then; false before any render.
    bool DrawnAt(float& x, float& y) const
    {
        float bornX = 0, bornY = 0, placeX = 0, placeY = 0;
        bool drawn = false;
        for (const sFakeCall& c : calls) {
            if (c.name == "Simulate") {
                bornX = c.values[2];
                bornY = c.values[3];
            } else if (c.name == "Place") {
                placeX = c.values[0];
                placeY = c.values[1];
            } else if (c.name == "Render") {
                x = bornX + placeX;
                y = bornY + placeY;
                drawn = true;
            }
        }
        return drawn;
    }

    std::vector<sFakeCall> calls;
    int alive = 1, ended = 0;

private:
    ~cFakeInstance() = default;
    std::vector<cFakeInstance*>* m_alive;
    int* m_destroyed;
};

class cFakeEmitter final : public IEmitter {
public:
    explicit cFakeEmitter(std::string name) : m_name(std::move(name)) {}
    const char* GetName() override { return m_name.c_str(); }

private:
    std::string m_name;
};

// A file of named emitters; emitters named "-" get no instance.
class cFakeFile final : public IParticleFile {
public:
    cFakeFile(std::vector<std::string> names, std::vector<cFakeInstance*>* alive, int* destroyed)
        : m_alive(alive), m_destroyed(destroyed)
    {
        for (std::string& n : names)
            m_emitters.emplace_back(std::move(n));
    }
    int FinishLoading() override { return ++finished, 0; }
    void Unload() override { ++unloaded; }
    IEmitterInstance* CreateInstance(const char* name) override
    {
        if (!name || std::strcmp(name, "-") == 0)
            return nullptr;
        return new cFakeInstance(m_alive, m_destroyed);
    }
    int GetEmitterCount() override { return int(m_emitters.size()); }
    IEmitter* GetEmitter(int i) override
    {
        return i >= 0 && i < GetEmitterCount() ? &m_emitters[size_t(i)] : nullptr;
    }
    void Release(int) override { ++released; }

    int finished = 0, unloaded = 0, released = 0;

private:
    std::vector<cFakeEmitter> m_emitters;
    std::vector<cFakeInstance*>* m_alive;
    int* m_destroyed;
};

// Every load of a file that opened answers a new file of `emitters` (null when refuse is set);
// the files stay until the library goes.
class cFakeLibrary final : public ILibrary {
public:
    int ReservedA() override { return 0; }
    int ReservedB() override { return 0; }
    int SetDevice(PyroGraphics::IDevice*, int) override { return 0; }
    IParticleFile* LoadPyroFile(IPyroFileIO* reader) override
    {
        ++loads;
        if (!reader || !reader->Seek(0, 2) || reader->Tell() <= 0 || refuse)
            return nullptr;
        files.push_back(new cFakeFile(emitters, &instances, &destroyed));
        return files.back();
    }
    ~cFakeLibrary()
    {
        while (!instances.empty()) // those no effect destroyed (behind a null entry)
            instances.back()->Destroy(1);
        for (cFakeFile* f : files)
            delete f;
    }

    std::vector<std::string> emitters = {"A"};
    bool refuse = false;
    int loads = 0;
    int destroyed = 0;
    std::vector<cFakeFile*> files;
    std::vector<cFakeInstance*> instances; // alive
};

// Particle files and the effects file in a fresh working folder; message boxes caught.
class FxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        osSetMessageBoxHook([this](const std::string& text, const std::string& caption, unsigned) {
            boxes.push_back(caption + ": " + text);
            return OS_IDOK;
        });
        appBraskEngineInit(BRASKENGINE_VERSION);
    }
    void TearDown() override
    {
        FxManager::ResetPyroEffects(); // the next case reads its own effects file
        if (graphics) {
            grDone(false);
            rdUseRecorder(nullptr);
        }
        if (gPyroLibrary == &fake)
            gPyroLibrary = real;
        iniFreeAll();
        appDestroySingletons();
        osSetMessageBoxHook({});
    }
    // data/fx/pyroeffects.ini with a byte-order mark.
    void EffectsIni(const std::string& text) { folder.Write("data/fx/pyroeffects.ini", "\xEF\xBB\xBF" + text); }
    // A particle file below the folder.
    void Particles(const std::string& path, const std::vector<sEmitterDesc>& emitters,
                   uint32_t seed = 1)
    {
        sParticleFileData data;
        data.seed = seed;
        data.emitters = emitters;
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(particlesWriteFile(data, bytes, &error)) << error;
        folder.Write(path, std::string(bytes.begin(), bytes.end()));
    }
    // The registry read (and the module loaded), then the fake library in its place.
    void UseFakeLibrary()
    {
        FxManager::LoadPyroEffects();
        real = gPyroLibrary;
        gPyroLibrary = &fake;
    }
    // The recorder device of a 1024 x 768 game screen, in a scene; the log starts empty.
    void RecorderScene()
    {
        rdUseRecorder(&log, rdRecorderDefaults());
        ASSERT_EQ(grInit(1024, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
        graphics = true;
        ASSERT_TRUE(grBeginScene());
        log.Clear();
    }
    // Draw calls of the recorder since the last clear.
    int Draws() const
    {
        return int(log.Find("DrawPrimitive").size() + log.Find("DrawIndexedPrimitive").size());
    }

    TempWorkFolder folder;
    cFakeLibrary fake;
    ILibrary* real = nullptr;
    std::vector<std::string> boxes;
    cRenderCallLog log;
    int windowToken = 0;
    bool graphics = false;
};

// An emitter for real files: a still particle per burst, living life seconds.
inline sEmitterDesc dotEmitter(const std::string& name, float life = 10)
{
    sEmitterDesc e;
    e.name = name;
    e.bursts = {{0, 1}};
    e.lifeMin = e.lifeMax = life;
    e.texture = TEXTURE_SQUARE;
    e.textureSize = 16;
    e.sizeStart = e.sizeEnd = 16;
    e.colors = {{0, 0xFFFFFFFFu}};
    return e;
}

} // namespace fxtest
