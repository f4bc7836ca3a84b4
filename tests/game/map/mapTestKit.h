// Shared pieces of the map tests: a level's map and event registry for one test in a fresh
// game folder, objects that report what the map does to them, an event journal, animation
// records without sprites, and debug switches set through the test file.
#pragma once

#include "core/anim/cAnimationManager.h"
#include "core/util/Random.h"
#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "game/gameTestFiles.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/rules/cEventRegistry.h"
#include "platform/os/osMessageBox.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A map object that writes "<label> <what>" into a shared journal for its updates, draws,
// debug draws and its destruction; update answers and actions are set per test.
class ProbeObject : public Map::cObject {
public:
    ProbeObject(std::vector<std::string>* journal, std::string label)
        : m_journal(journal), m_label(std::move(label))
    {
    }
    ~ProbeObject() override { Note("deleted"); }

    bool Update(int dt) override
    {
        Note("update");
        if (onUpdate)
            onUpdate();
        return answer || cObject::Update(dt);
    }
    void Draw(const Map::sDrawContext* context) override
    {
        Note("draw");
        if (context)
            drawnShakeY = context->y;
    }
    void DrawDebug(const Map::sDrawContext*) override { Note("debug"); }

    void Note(const char* what) { m_journal->push_back(m_label + " " + what); }

    bool answer = false;
    std::function<void()> onUpdate;
    int drawnShakeY = 0;

private:
    std::vector<std::string>* m_journal;
    std::string m_label;
};

// Records every event of the types it is subscribed to.
class EventRecorder : public Game::cObserver {
public:
    void OnEvent(const Game::cEvent& event) override { events.push_back(event); }
    std::vector<int> Types() const
    {
        std::vector<int> types;
        for (const Game::cEvent& e : events)
            types.push_back(e.type);
        return types;
    }
    std::vector<Game::cEvent> events;
};

class MapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        // Both random streams as a fresh program holds them: no test draws what another left.
        Random::Init(0);
        gEventRegistry = &registry;
        for (int type : {GameEvent::ObjectJoinedMap, GameEvent::ObjectRemoved,
                         GameEvent::FogAreaOpens, GameEvent::ObjectReachableAgain})
            registry.Subscribe(type, &recorder);
        cMap::Create();
    }
    void TearDown() override
    {
        cMap::Destroy();
        gEventRegistry = nullptr;
        Core::gAnimationManager.Reset();
        gameSetScreenValues(1024, 768, 0);
        SetSwitches("");
        iniFreeAll();
        appDestroySingletons();
        osSetMessageBoxHook({});
    }

    // Writes [main] lines into "data/test.ini" and reads the switches from it.
    void SetSwitches(const std::string& lines)
    {
        testSetSwitches(work, lines);
    }
    // Registry records of these names (no sprite), each with its period, sorted by id.
    void AddAnimations(const std::vector<std::pair<std::string, int>>& records)
    {
        for (const auto& [name, period] : records) {
            const int index = Core::gAnimationManager.AddRecord(name.c_str(), "");
            Core::gAnimationManager.RecordAt(index).player.timer.period = period;
        }
        Core::gAnimationManager.Sort();
    }
    // A probe on the heap, added to the map with the id, layer and position.
    ProbeObject* Add(const std::string& label, int id, int layer = 0, float x = 0, float y = 0)
    {
        auto* object = new ProbeObject(&journal, label);
        object->id = id;
        object->layer = layer;
        object->x = x;
        object->y = y;
        gMap->AddObject(object);
        return object;
    }
    // The labels of the journal lines ending in what, in order.
    std::vector<std::string> Noted(const std::string& what) const
    {
        std::vector<std::string> labels;
        for (const std::string& line : journal)
            if (line.size() > what.size() &&
                line.compare(line.size() - what.size(), what.size(), what) == 0)
                labels.push_back(line.substr(0, line.size() - what.size() - 1));
        return labels;
    }
    // Whether the observer is in the registry's list of the type.
    bool Subscribed(int type, const Game::cObserver* observer) const
    {
        const gArray<Game::cObserver*>* list = registry.List(type);
        for (int i = 0; list && i < list->Count(); ++i)
            if ((*list)[i] == observer)
                return true;
        return false;
    }

    TempWorkFolder work;
    Game::cEventRegistry registry;
    EventRecorder recorder;
    std::vector<std::string> journal;
};
