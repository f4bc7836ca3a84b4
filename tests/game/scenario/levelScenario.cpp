// The level scenario kit: the program folder, the life cycle's loading, clicks, steps and the
// recorded events.
#include "levelScenario.h"

#include "core/anim/cAnimationManager.h"
#include "core/util/cBinaryStream.h"
#include "core/util/debugSwitches.h"
#include "core/ui/uiScreenSwitch.h"
#include "core/util/gameScreen.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "engine/sound/sndApi.h"
#include "game/gameTestFiles.h"
#include "game/gameTestRelease.h"
#include "game/interface/UIInterface.h"
#include "game/interface/interfaceWidgets.h"
#include "game/menu/menuWidgets.h"
#include "game/map/cMap.h"
#include "game/map/cPathFinder.h"
#include "game/map/mapLevel.h"
#include "game/model/appFlow.h"
#include "game/model/cGameModel.h"
#include "game/model/cOperationsQueue.h"
#include "game/model/cProfile.h"
#include "game/model/cWorkersController.h"
#include "game/model/gameLevel.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"
#include "platform/os/osClock.h"
#include "platform/os/osMessageBox.h"
#include "platform/os/osWindow.h"
#include "platform/render/IRenderSystem.h"
#include "support/rdDrawCapture.h"

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The demo data set as the build made it, the test levels' sources and their built map.bin.
const fs::path kScenarioData = BRASK_SCENARIO_DATA_DIR;
const fs::path kScenarioLevels = BRASK_SCENARIO_LEVELS_DIR;
const fs::path kScenarioBuiltLevels = BRASK_SCENARIO_BUILT_LEVELS_DIR;
constexpr int kStartLimitMs = 10000;
// A level's opening scene: level 1's lasts some 15 s of level time.
constexpr int kSceneLimitMs = 60000;
constexpr int kSceneBarsMs = 500;

// Levels from 100 up are read from "dataTest/maps/<n>/", lower-cased on disk as all data.
std::string scenarioLevelFolder(int level)
{
    // The closing slash is needed because callers append the file name directly: level 101 gives
    // "datatest/maps/101/".
    return "datatest/maps/" + std::to_string(level) + "/";
}

// The view's action of the kind at the object's point, handed to the model.
void scenarioActOn(int kind, const Map::cObject& object, int32_t flag)
{
    // The model must exist here, which Click and Hover check first. The casts drop the fraction of
    // the object's point.
    Game::cAction action;
    action.kind = kind;
    action.objectId = object.id;
    action.x = static_cast<int32_t>(object.x);
    action.y = static_cast<int32_t>(object.y);
    action.flag = flag;
    gGameModel->OnAction(action);
}

} // namespace

// Builds the surroundings a level needs in dependency order: the data folder and switches, then
// sound and the device, then animations and game data, and the interface last. The device choice
// and screen width are read here, so UseGLDevice and UseRecorderWidth have no effect on a device
// already made.
void LevelScenario::SetUp()
{
    // Every message box is answered with 1 at once, so none can halt a run that has nobody to
    // press a button.
    osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
    osClockSetManual(true);
    fs::create_directories(work.Path() / "data");
    // Entries are linked one by one, so "data" itself is a real folder. test.ini is left out
    // because SetSwitches writes that file, and writing through a link would change the shared
    // data.
    for (const fs::directory_entry& entry : fs::directory_iterator(kScenarioData))
        if (entry.path().filename() != "test.ini")
            fs::create_symlink(entry.path(), work.Path() / "data" / entry.path().filename());
    SetSwitches("");
    sndInit(); // on SDL's dummy driver (the test program's environment)
    if (m_glWidth) {
        // The last argument 0 keeps a video driver that the environment has already chosen.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        rdSetSystemFactory(nullptr);
        ASSERT_TRUE(osWindowCreate("scenario", 0, 0, m_glWidth, 768, false));
        ASSERT_EQ(grInit(m_glWidth, 768, 32, 0, 0, nullptr), GR_INIT_OK);
        gameSetScreenValues(m_glWidth, 768, (m_glWidth - 1024) / 2);
    } else {
        rdUseDrawCapture();
        ASSERT_EQ(grInit(m_recorderWidth, 768, 32, 0, 0, &m_windowToken), GR_INIT_OK);
        // The third value is the width of one side band: (1366 - 1024) / 2 = 171 on the wide
        // screen, 0 on the narrow one.
        gameSetScreenValues(m_recorderWidth, 768, (m_recorderWidth - 1024) / 2);
    }
    // The animation records, as the start-up stages read them.
    Core::cBinaryStream animations;
    ASSERT_TRUE(animations.Open("data/animations.bin"));
    // The stream starts with the record count, and the records follow one after another, so they
    // must be read in sequence.
    const int records = animations.ReadInt();
    for (int i = 0; i < records; ++i)
        Core::gAnimationManager.LoadBinaryRecord(animations);
    Core::gAnimationManager.Sort();
    cMap::Init(0);
    cMap::Init(1);
    gameLoadData(0);
    gameLoadData(1);
    Interface::RegisterWidgets(); // the game's widget makers, as the start-up registers them
    Menu::RegisterWidgets();
    CreateInterface();
    // LoadLevel overwrites the profile's mode and level; TearDown puts these values back.
    m_savedMode = cProfile::Instance()->mode;
    m_savedLevel = cProfile::Instance()->GetCurrentLevel();
}

// The level goes first, while the device, the sound and the singletons it uses are still there.
// The profile is restored before the singletons are destroyed.
void LevelScenario::TearDown()
{
    Leave();
    uiDeleteRetiredWindows(); // windows the level retired at its end (a tip), before their sprites go
    cProfile::Instance()->SetCurrentLevel(m_savedLevel, false);
    cProfile::Instance()->mode = m_savedMode;
    testReleaseGameLevel();
    rdCapturedDraws().clear();
    sndDone();
    Core::gAnimationManager.Reset();
    gameSetScreenValues(1024, 768, 0);
    SetSwitches("");
    iniFreeAll();
    appDestroySingletons();
    osClockSetManual(false);
    osSetMessageBoxHook({});
    // Only the gl branch of SetUp opened a window. The device is closed before the window it draws
    // into.
    if (m_glWidth) {
        grDone(false);
        osWindowDestroy();
    }
}

// ---- The level's files ---------------------------------------------------------------------------

void LevelScenario::LinkEntry(const std::string& from, const std::string& to)
{
    const fs::path target = work.Path() / to;
    fs::create_directories(target.parent_path());
    // create_symlink fails when the target exists, so an earlier link is removed first and the
    // latest call wins. Removing a link leaves the file it points to alone.
    fs::remove(target);
    fs::create_symlink(from, target);
}

void LevelScenario::UseFixtureLevel(int number)
{
    const fs::path source = kScenarioLevels / std::to_string(number);
    ASSERT_TRUE(fs::is_directory(source)) << source;
    for (const fs::directory_entry& entry : fs::directory_iterator(source))
        LinkEntry(entry.path().string(),
                  scenarioLevelFolder(number) + entry.path().filename().string());
    const fs::path built = kScenarioBuiltLevels / std::to_string(number) / "map.bin";
    // The built map.bin is demanded only of a level with grids.txt. It is linked after the
    // folder's own entries and so replaces a map.bin among them.
    if (fs::exists(source / "grids.txt")) {
        ASSERT_TRUE(fs::exists(built)) << built << " (made by the build from grids.txt)";
        LinkEntry(built.string(), scenarioLevelFolder(number) + "map.bin");
    }
}

void LevelScenario::WriteLevelFile(int number, const std::string& file, const std::string& text)
{
    // The file may be a link made by UseFixtureLevel. Removing it first makes Write create a new
    // file and keeps the fixture's source unchanged.
    work.Remove(scenarioLevelFolder(number) + file);
    work.Write(scenarioLevelFolder(number) + file, text);
}

void LevelScenario::LinkDemoMapBin(int number, int demoLevel)
{
    const fs::path built = kScenarioData / "maps" / std::to_string(demoLevel) / "map.bin";
    ASSERT_TRUE(fs::exists(built)) << built;
    LinkEntry(built.string(), scenarioLevelFolder(number) + "map.bin");
}

void LevelScenario::SetSwitches(const std::string& lines)
{
    testSetSwitches(work, lines);
}

// ---- The level's life ----------------------------------------------------------------------------

bool LevelScenario::LoadLevel(int number, int mode)
{
    // A test may load several levels in turn. Leave ends the previous one and does nothing when
    // none is loaded.
    Leave();
    level = number;
    // The recorder stamps events through this clock and only Step moves it, so events posted
    // during loading carry 0 ms.
    clockMs = 0;
    recorder.events.clear();
    m_names.clear();
    cProfile::Instance()->mode = mode;
    cProfile::Instance()->SetCurrentLevel(number, false);
    // Level files read earlier are dropped, so text that a test has written since then is the text
    // loaded now.
    iniFreeAll();
    gameLoadLevelTasks(number);
    const std::string mapIni = gameLevelMapPath(number, false);
    const std::string mapBin = gameLevelMapPath(number, true);
    sections = mapBeginLevel(mapIni.c_str(), mapBin.c_str());
    cMap::Create();
    // Set before the stages run, so that Leave also cleans up after a load that fails halfway.
    m_loaded = true;
    for (int stage = 0; stage <= 5; ++stage) {
        gameLoadLevelStep(number, stage, mode);
        if (stage == 0 && gEventRegistry) // heard first, so events are noted in posting order
            for (int type = 0; type < GameEvent::Count; ++type)
                gEventRegistry->Subscribe(type, &recorder);
    }
    // The steps after the last section are the map's closing steps: with 10 sections the loop runs
    // steps 0 to 12, the last three of them closing.
    for (int step = 0; step < sections + 3; ++step)
        cMap::LoadStep(mapIni.c_str(), step);
    gameLevelFinalStep(number, mode);
    if (!gMap || !gGameModel || sections == 0) {
        ADD_FAILURE() << "level " << number << " did not load from " << mapIni << " ("
                      << sections << " sections)";
        return false;
    }
    NoteNames();
    return true;
}

bool LevelScenario::StartPlay()
{
    if (!gGameModel)
        return false;
    Game::cAction action;
    action.kind = Game::ActionKind::LevelStart;
    action.flag = 1;
    gGameModel->OnAction(action);
    // The press has to put the model into play within OnAction itself; no step is run before this
    // check.
    if (gGameModel->state != Game::ModelState::Playing)
        return false;
    // The woken Workers walk into the barn first; orders find them once one is free there.
    return RunUntil(
        [] { return gWorkersController && gWorkersController->CountFreeWorkers(0, false) > 0; },
        kStartLimitMs, "a free Worker after the first press");
}

bool LevelScenario::PassOpeningScene(const char* character)
{
    // Both conditions are needed: the character must have left and the scene must have ended. When
    // both hold already, no step is spent on this wait.
    if (!RunUntil(
            [character] {
                return gMap && !gMap->FindByName(character) && gGameModel &&
                       !gGameModel->sceneRunning;
            },
            kSceneLimitMs, std::string("the scene of ") + character + " over"))
        return false;
    // The view's bars go out over 500 ms; then it shows the achievement panel.
    Run(kSceneBarsMs);
    if (gInterface)
        gInterface->ShowAchievementPanel();
    return true;
}

void LevelScenario::Leave()
{
    if (!m_loaded)
        return;
    // Cleared first, so a second call, such as the one from TearDown after a test has left by
    // itself, returns at once. The exit handler then runs while the map and the model still exist.
    m_loaded = false;
    gameOnLevelExit();
    if (gMap)
        cMap::Destroy();
    levelClearInterfacePanels();
    gameUnloadLevel();
}

// ---- Playing -------------------------------------------------------------------------------------

Map::cObject* LevelScenario::Find(const char* name)
{
    Map::cObject* object = gMap ? gMap->FindByName(name) : nullptr;
    if (!object)
        ADD_FAILURE() << "no object named " << name << " on the map";
    return object;
}

std::vector<Map::cPerson*> LevelScenario::Persons() const
{
    std::vector<Map::cPerson*> persons;
    // Without a controller the list is empty. A roster entry that has no person is skipped, so the
    // list can be shorter than the roster.
    for (int i = 0; gWorkersController && i < gWorkersController->roster.Count(); ++i)
        if (Map::cPerson* person =
                gWorkersController->GetPerson(gWorkersController->roster.At(static_cast<unsigned>(i))))
            persons.push_back(person);
    return persons;
}

bool LevelScenario::AllFree() const
{
    // With no persons at all this is true, so a test that needs Workers has to check that there
    // are some.
    for (const Map::cPerson* person : Persons())
        if (person->state != Map::PersonState::Free)
            return false;
    return true;
}

bool LevelScenario::Click(const char* name)
{
    Map::cObject* object = Find(name);
    // The view picks clickable objects only: nothing reaches the model for another.
    if (!object || !gGameModel || !object->HasFlag(Map::OBJECT_CLICKABLE))
        return false;
    scenarioActOn(Game::ActionKind::ClickObject, *object, 1);
    // The answer tells whether the object is in the queue, not whether the model took the click.
    // An unknown name also fails the test through Find, while an object that is not clickable only
    // gives false.
    return gOperationsQueue && gOperationsQueue->Contains(object->id);
}

bool LevelScenario::Hover(const char* name)
{
    Map::cObject* object = Find(name);
    if (!object || !gGameModel)
        return false;
    scenarioActOn(Game::ActionKind::HoverObject, *object, 0);
    return object->HasFlag(Map::OBJECT_HOVERED);
}

int LevelScenario::Step()
{
    if (!gGameModel)
        return 0;
    // Noted before the update, because the update may remove an object whose events still have to
    // be matched by name.
    NoteNames();
    // Both clocks move before the model runs, so events of the first step after loading are
    // stamped 25 ms.
    clockMs += kStepMs;
    osClockAdvance(kStepMs);
    const int result = gGameModel->Update(kStepMs);
    if (m_withInterface && gInterface)
        gInterface->Update(kStepMs);
    uiDeleteRetiredWindows(); // as the game frame does after each step
    return result;
}

void LevelScenario::Run(int ms)
{
    // A time that is no multiple of 25 is rounded up: Run(60) makes three steps, 75 ms.
    for (int t = 0; t < ms; t += kStepMs)
        Step();
}

bool LevelScenario::RunUntil(const std::function<bool()>& done, int limitMs,
                             const std::string& what)
{
    const int start = clockMs;
    // The condition is tested before the first step and after each one; with a limit of 100 it is
    // tested five times around four steps. The model is checked too, because without it Step
    // leaves the clock alone and the loop would not end.
    while (!done()) {
        if (clockMs - start >= limitMs || !gGameModel) {
            ADD_FAILURE() << what << ": not reached in " << clockMs - start << " ms (level time "
                          << clockMs << " ms). Events:\n"
                          << Describe();
            return false;
        }
        Step();
    }
    return true;
}

bool LevelScenario::DrawFrame()
{
    if (!gMap)
        return false;
    // Clearing here keeps only the latest frame's draws in the capture list.
    rdCapturedDraws().clear();
    if (!grBeginScene())
        return false;
    gMap->Draw();
    if (m_withInterface && gInterface)
        gInterface->Draw();
    grEndScene();
    return true;
}

std::vector<uint32_t> LevelScenario::ReadFrame() const
{
    IRenderDevice* device = grGetDevice();
    IRenderSurface* back = nullptr;
    // The order of the tests matters: the device is used only once it is known to exist, and only
    // on the gl path.
    if (!m_glWidth || !device || rdFailed(device->GetRenderTarget(0, &back)))
        return {};
    sRenderSurfaceDesc desc{};
    back->GetDesc(desc);
    std::vector<uint32_t> pixels(size_t(desc.width) * desc.height);
    // The last argument is the row length in bytes, four per pixel: 4096 for a width of 1024. The
    // surface is released afterwards, since GetRenderTarget handed out a reference.
    device->ReadPixels(back, pixels.data(), desc.width * 4);
    back->Release();
    return pixels;
}

// ---- What happened -------------------------------------------------------------------------------

std::vector<sScenarioEvent> LevelScenario::Posted(int type) const
{
    std::vector<sScenarioEvent> found;
    for (const sScenarioEvent& e : recorder.events)
        if (e.event.type == type)
            found.push_back(e);
    return found;
}

std::vector<sScenarioEvent> LevelScenario::PostedAbout(const char* name, int type) const
{
    const int32_t nameId = Map::mapNameId(name);
    std::vector<sScenarioEvent> found;
    // An event matches by its own name id or by the name noted for its object id. The second way
    // finds events that carry only the object, even after it has left the map.
    for (const sScenarioEvent& e : Posted(type))
        if (e.event.nameId == nameId || NameOf(e.event.objectId) == name)
            found.push_back(e);
    return found;
}

std::vector<int> LevelScenario::TypesAbout(const char* name, std::initializer_list<int> types) const
{
    const int32_t nameId = Map::mapNameId(name);
    std::vector<int> found;
    // Events are the outer loop, so the result follows the order of posting and not the order of
    // the list given.
    for (const sScenarioEvent& e : recorder.events)
        for (const int type : types)
            if (e.event.type == type && (e.event.nameId == nameId || NameOf(e.event.objectId) == name))
                found.push_back(type);
    return found;
}

void LevelScenario::NoteNames() const
{
    // Names are noted while the objects are on the map, so removed ones keep theirs.
    for (int i = 0; gMap && i < gMap->Count(); ++i) {
        const Map::cObject* object = gMap->At(i);
        // An id keeps the first name noted for it. Unnamed objects are passed over and looked at
        // again next time.
        if (!object || object->name.Length() == 0 || !NameOf(object->id).empty())
            continue;
        m_names.emplace_back(object->id, object->name.c_str());
    }
}

std::string LevelScenario::NameOf(int32_t objectId) const
{
    for (const auto& [id, text] : m_names)
        if (id == objectId)
            return text;
    return "";
}

std::string LevelScenario::Describe() const
{
    // Catches objects that came onto the map since the last step began.
    NoteNames();
    std::ostringstream out;
    for (const sScenarioEvent& e : recorder.events) {
        out << e.ms << " ms: " << e.event.type;
        if (e.event.objectId != -1) {
            const std::string name = NameOf(e.event.objectId);
            out << " object " << e.event.objectId << (name.empty() ? "" : " " + name);
        }
        if (e.event.objectId2 != -1)
            out << " object2 " << e.event.objectId2;
        // Kind 4 means no resource, so the kind and amount are left out. A line then reads like
        // "25 ms: 7 object 3 Gold1 at (180, 330)".
        if (e.event.resourceKind != 4)
            out << " kind " << e.event.resourceKind << " amount " << e.event.amount;
        if (e.event.param0 != 0)
            out << " param0 " << e.event.param0;
        out << " at (" << e.event.x << ", " << e.event.y << ")\n";
    }
    return out.str();
}

sScenarioEvent LevelScenario::First(const char* name, int type) const
{
    const std::vector<sScenarioEvent> found = PostedAbout(name, type);
    if (found.empty()) {
        ADD_FAILURE() << "no event " << type << " about " << name << "\n" << Describe();
        // The failure does not stop the test; the caller goes on with an event of type -1 at 0 ms.
        return {};
    }
    return found.front();
}

int LevelScenario::ArrivalAt(int32_t subjectId) const
{
    // For an arrival the event's second object is the place reached. Events are in posting order,
    // so the first match is the earliest arrival.
    for (const sScenarioEvent& e : Posted(GameEvent::PersonArrived))
        if (e.event.objectId2 == subjectId)
            return e.ms;
    ADD_FAILURE() << "no worker reached " << subjectId << "\n" << Describe();
    return 0;
}

int LevelScenario::Amount(int kind)
{
    // The kind indexes the amounts directly and must be a real resource kind. Without a store the
    // answer is 0.
    return gResourceStore ? gResourceStore->amounts[kind] : 0;
}

bool LevelScenario::Gone(const char* name)
{
    // The map is asked directly because Find would record a failure for the very absence that is
    // wanted here. With no map the object counts as gone.
    return !gMap || gMap->FindByName(name) == nullptr;
}

bool LevelScenario::Blocked(int x, int y)
{
    // The point is turned into a grid column and row, and only the obstacle bit of that cell
    // counts. Without a path finder the answer is false.
    return gPathFinder &&
           (gPathFinder->Record(cPathFinder::ColumnOf(x), cPathFinder::RowOf(y), 0).walkClass &
            PATH_WALK_OBSTACLE) != 0;
}
