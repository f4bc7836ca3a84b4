// The effect objects' tests: the game effects' fixture with an effects file naming every effect
// the objects play, a level map and an event registry with a journal of the events posted.
#pragma once

#include "gameFxKit.h"

#include "core/fx/cSimplePyro.h"
#include "game/fx/cEffect.h"
#include "game/map/cFog.h"
#include "game/map/cMap.h"
#include "game/rules/cEventRegistry.h"

#include <string>
#include <vector>

namespace gamefxtest {

// Records every event of the types it is subscribed to.
class EventJournal : public Game::cObserver {
public:
    void OnEvent(const Game::cEvent& event) override { events.push_back(event); }
    std::vector<Game::cEvent> events;
};

class EffectObjectTest : public GameFxTest {
protected:
    void SetUp() override
    {
        FxTest::SetUp();
        fxSoundCalls().clear();
        FxManager::ResetPyroEffects();
        std::string ini = "[main]\n";
        for (const char* name : {"Fire", "Smoke", "Quill", "Berry", "Bubbles", "Bubbles2",
                                 "TrollCloud", "MagicTree"})
            ini += std::string("[") + name + "]\nname=data/fx/particles/dot.ptc\n";
        EffectsIni(ini);
        folder.Write("data/fx/particles/dot.ptc", "bytes");
        ::testing::internal::CaptureStdout(); // the registry prints its file paths
        UseFakeLibrary();
        ::testing::internal::GetCapturedStdout();
        gEventRegistry = &registry;
        cMap::Create();
        Map::cEffect::idCounter = 0;
    }
    void TearDown() override
    {
        cMap::Destroy();
        delete gFog;
        gFog = nullptr;
        gEventRegistry = nullptr;
        GameFxTest::TearDown();
    }
    // The journal hears these event types from now on.
    void Listen(std::initializer_list<int> types)
    {
        for (int type : types)
            registry.Subscribe(type, &journal);
    }
    // Posts an event of type with the name id and point.
    void Post(int type, int32_t nameId = 0, gPoint point = {})
    {
        gamePostEvent(type, [&](Game::cEvent& e) {
            e.nameId = nameId;
            e.x = point.x;
            e.y = point.y;
        });
    }
    // The names of the sounds played since the last clear.
    static std::vector<std::string> Sounds()
    {
        std::vector<std::string> names;
        for (const sFxSoundCall& call : fxSoundCalls())
            names.push_back(call.name);
        return names;
    }
    // Runs map update steps of 25 ms until done() or the limit; the steps taken.
    template <class Done> int StepMap(Done done, int limit = 2000)
    {
        int steps = 0;
        while (!done() && steps < limit) {
            gMap->UpdateAnimations(25);
            gMap->Update(25);
            ++steps;
        }
        return steps;
    }
    // The run's fog made with every cell covered (or uncovered).
    static void Fog(bool covered)
    {
        if (!gFog) {
            gFog = new Map::cFog();
            gFog->Init(1366, 768);
        }
        Map::cFogGrid& grid = gFog->Grid();
        for (int row = 0; row < grid.Rows(); ++row)
            for (int column = 0; column < grid.Columns(); ++column)
                for (bool lower : {false, true})
                    grid.SetAlpha(column, row, lower, covered ? 255 : 0);
    }
    // A level file with one section.
    void LevelFile(const std::string& section, const std::string& keys)
    {
        folder.Write("map.ini", "[" + section + "]\n" + keys);
        iniFreeAll();
    }

    Game::cEventRegistry registry;
    EventJournal journal;
};

} // namespace gamefxtest
