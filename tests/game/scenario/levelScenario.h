// A level played headless as the game plays it, for the tests of the object classes on test
// levels of their own.
//
// Use: derive a fixture from LevelScenario (or TEST_F on it directly) and link the library
// game_scenario_kit (tests/game/scenario/CMakeLists.txt); include "game/scenario/levelScenario.h".
//   - The level's files: UseFixtureLevel(n) puts tests/fixtures/levels/<n>/ into the program
//     folder's dataTest/maps/<n>/ (levels from 100 up are read there; "datatest" on disk, as all
//     data names are lower case), with the map.bin that the build makes from the folder's
//     grids.txt ("walk <file>" and "fog <file>", paths below tools/demo-src, given to "demodata
//     map"); WriteLevelFile(n, file, text) writes one file; LinkDemoMapBin(n, demoLevel) takes a
//     demo level's map.bin. A level without map.bin has open ground and no fog.
//   - LoadLevel(n) runs the life cycle's loading: the task file, the set-up stages, one step per
//     map.ini section, the closing steps and the final step; the profile's current level is n.
//     StartPlay() gives the player's first press (the level timer starts,
//     GameEvent::LevelTimerStarted) and steps until a Worker is free to take an order.
//   - Hover("Dog1") moves the mouse onto the object as the view does (an action of kind 5).
//   - Click("Gold1") clicks the object of that section name as the view does (an action of kind 2
//     handed to the model, which calls gameClickObject; none for an object that is not
//     clickable, which the view never picks); Step() is one 25 ms model step;
//     RunUntil(condition, limit, what) steps until the condition holds and otherwise fails,
//     listing every event recorded. DrawFrame() draws the map once on the recorder device.
//   - Every event is recorded from the registry's creation on, with the level time it came at:
//     Events(), Posted(type), PostedAbout("Gold1", type), Describe().
// The device is the call recorder with draw capture, sound runs on SDL's dummy driver (the test
// program's environment), the clock is manual and moves 25 ms per step. TearDown leaves the level.
#pragma once

#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/map/cPerson.h"
#include "game/rules/cEvent.h"
#include "game/rules/cObserver.h"
#include "game/rules/gameModes.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The section of a barn at (180, 330), the usual first section of a test map written in a test.
inline constexpr const char* kScenarioBarnSection = R"([Barn1]
type=building
subType=barn
x=180
y=330
childScript=data/buildings/icons.ini
anim0=Barn
boundY=-40
boundXS=70
boundYS=60
supportY=60
workerY=60

)";

// One recorded event and the level time (ms since loading began) it came at.
struct sScenarioEvent {
    int ms = 0;
    Game::cEvent event{-1};
};

// Records every event type it is subscribed to, stamped with the scenario's clock.
class ScenarioRecorder : public Game::cObserver {
public:
    explicit ScenarioRecorder(const int* clock) : m_clock(clock) {}
    void OnEvent(const Game::cEvent& event) override { events.push_back({*m_clock, event}); }
    std::vector<sScenarioEvent> events;

private:
    const int* m_clock;
};

class LevelScenario : public ::testing::Test {
public:
    static constexpr int kStepMs = 25;

protected:
    void SetUp() override;
    void TearDown() override;

    // ---- The level's files -----------------------------------------------------------------------
    // tests/fixtures/levels/<level>/ and its built map.bin into dataTest/maps/<level>/.
    void UseFixtureLevel(int level);
    void WriteLevelFile(int level, const std::string& file, const std::string& text);
    // The map.bin of a demo level (data/maps/<demoLevel>/map.bin) as the level's.
    void LinkDemoMapBin(int level, int demoLevel);
    // Writes [main] lines into "data/test.ini" (the debug switches) and reads them.
    void SetSwitches(const std::string& lines);

    // ---- The level's life ------------------------------------------------------------------------
    // Every loading step of the level; false (with a failure) when the map or the model is missing.
    bool LoadLevel(int level, int mode = GameMode::Normal);
    // The first press, then steps until a Worker is free: true when the model plays by then.
    bool StartPlay();
    // A level that opens with a scripted scene (level 1: Ragnar rousing the lazy worker) holds
    // the player's start and clicks until it ends: steps until the scene's character has left
    // the map and no scene runs. The view's bars then go out in the view's own update, which
    // the kit does not run: the achievement panel the scene hid is shown as the view shows it
    // then. The clocks that a scene stands (the level's, the bonus charge) run again only on
    // GameEvent::SceneOver, which the view posts at that point: a test that needs them posts it.
    bool PassOpeningScene(const char* character);
    // The level-exit action, the map destroyed, the interface's task rows and bonus buttons
    // cleared, the level-wide objects deleted.
    void Leave();

    // ---- Playing ---------------------------------------------------------------------------------
    // The object of the section name (null, with a failure, when it is not on the map).
    Map::cObject* Find(const char* name);
    template <class T> T* Get(const char* name) { return dynamic_cast<T*>(Find(name)); }
    // The persons of the workers controller's roster, in roster order.
    std::vector<Map::cPerson*> Persons() const;
    bool AllFree() const; // every person free
    // A click on the named object (nothing when it is not clickable); whether it is queued
    // afterwards.
    bool Click(const char* name);
    // The mouse moved onto the named object as the view reports it (an action of kind 5 handed
    // to the model: the other hovered objects are told OnMouseOut); whether it is hovered then.
    bool Hover(const char* name);
    // One model step of 25 ms; the model's answer.
    int Step();
    // Steps for ms.
    void Run(int ms);
    // Steps until done() holds; at most limitMs. Fails naming what, the time and the events
    // when it does not hold by then.
    bool RunUntil(const std::function<bool()>& done, int limitMs, const std::string& what);
    // The map drawn once (draws captured: rdCapturedDraws()); with the interface on, the
    // interface root after it, as the view draws.
    bool DrawFrame();
    // Interface mode (off by default): each Step() also updates the interface root (gInterface)
    // after the model, as the view does, and DrawFrame() draws it over the map.
    void UseInterface(bool on = true) { m_withInterface = on; }
    // The gl device in an offscreen window instead of the recorder, with a game screen of the
    // width (1024: the narrow screen without side bands, 1366: the wide one); called before
    // SetUp. DrawFrame() then draws real pixels, read back with ReadFrame().
    void UseGLDevice(int width) { m_glWidth = width; }
    // The recorder's game screen width (1366, the wide one, by default; 1024 the narrow one);
    // called before SetUp.
    void UseRecorderWidth(int width) { m_recorderWidth = width; }
    // The back buffer as 0xAARRGGBB, rows top first (empty without the gl device).
    std::vector<uint32_t> ReadFrame() const;

    // ---- What happened ---------------------------------------------------------------------------
    const std::vector<sScenarioEvent>& Events() const { return recorder.events; }
    std::vector<sScenarioEvent> Posted(int type) const;
    // Events of the type whose objectId or nameId is the named object's.
    std::vector<sScenarioEvent> PostedAbout(const char* name, int type) const;
    // Whether an event of the type about the named object came.
    bool Heard(const char* name, int type) const { return !PostedAbout(name, type).empty(); }
    // The first event of the type about the named object; a failure when there is none.
    sScenarioEvent First(const char* name, int type) const;
    // The level time at which the first worker reached the subject of the id; a failure (and 0)
    // when none did.
    int ArrivalAt(int32_t subjectId) const;
    // The store's amount of the resource kind.
    static int Amount(int kind);
    // No object of the section name is on the map.
    static bool Gone(const char* name);
    // The path grid marks the cell of the point (layer 0) as an obstacle.
    static bool Blocked(int x, int y);
    // The types of the events about the named object (objectId or nameId), in order, of the
    // types listed.
    std::vector<int> TypesAbout(const char* name, std::initializer_list<int> types) const;
    // One line per recorded event: "<ms> ms: <type> <object name> ..." .
    std::string Describe() const;
    // The level time since loading began.
    int Now() const { return clockMs; }

    TempWorkFolder work;
    int level = 0;
    int sections = 0;
    int clockMs = 0;
    ScenarioRecorder recorder{&clockMs};

private:
    void NoteNames() const;                  // the names of the objects now on the map
    std::string NameOf(int32_t objectId) const; // "" for an object never seen with a name
    void LinkEntry(const std::string& from, const std::string& to);

    int m_windowToken = 0;
    int m_savedMode = 0;
    int m_savedLevel = 0;
    bool m_loaded = false;
    bool m_withInterface = false;
    int m_glWidth = 0;
    int m_recorderWidth = 1366;
    mutable std::vector<std::pair<int32_t, std::string>> m_names; // ids seen with names
};
