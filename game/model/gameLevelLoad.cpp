// A level's set-up: the task container, the set-up stages with the subscriptions of the
// level-wide observers, and the final step that puts the first workers on the map.
#include "game/model/gameLevel.h"

#include "core/anim/cAnimationManager.h"
#include "core/util/debugSwitches.h"
#include "core/util/gameProblem.h"
#include "engine/base/strText.h"
#include "engine/sound/sndApi.h"
#include "game/interface/UIInterface.h"
#include "game/interface/cLevelTask.h"
#include "game/interface/cLevelTaskContainer.h"
#include "game/map/cFog.h"
#include "game/map/cMap.h"
#include "game/map/cPerson.h"
#include "game/model/appFlow.h"
#include "game/model/cAllTaskCompletedController.h"
#include "game/model/cBonusController.h"
#include "game/model/cGameModel.h"
#include "game/model/cGameView.h"
#include "game/model/cOperationsQueue.h"
#include "game/model/cProfile.h"
#include "game/model/cSoundsController.h"
#include "game/model/cWorkersController.h"
#include "game/rules/cBalance.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"

namespace {

// Builds a level in numbered stages, then starts it. gameLoadLevelTasks fills the task container
// and the balance, which the stages of gameLoadLevelStep read; those create the level-wide objects
// and, at stage 5, run a table that subscribes the observers existing by then to their event
// types. The stages need ascending order, because later ones use globals that earlier ones create.
// gameLevelFinalStep comes after them: it places the workers and starts the model. The number of
// the loaded skin is the one value kept here from level to level.
constexpr const char* kLevelGameSounds = "data/snd/gameSounds.ini";
constexpr const char* kLevelWorkerStart = "WorkerStart";
constexpr int kLevelManyResources = 500;

// -1 means that no group is loaded.
int g_workersSkin = -1; // the skin whose group is loaded, kept across levels

void levelSkinGroup(char* out, int size, int skin)
{
    // Group names count from one: skin 0 is "skin1", skin 2 is "skin3".
    strPrintf(out, size, "skin%d", skin + 1);
}

// The observers of the subscription stage, in order, with their event types. A row whose observer
// does not exist is skipped.
enum class LevelObserver {
    Model,
    AllTasks,
    Fog,
    Tasks,
    Sounds,
    Workers,
    Queue,
    Bonus,
    View,
    Interface
};

struct sLevelSubscription {
    LevelObserver observer;
    // Each list must close with kLevelTypesEnd: the unused rest of the array is zero, and without
    // the mark those zeros would be subscribed as type 0. The longest row, Model's, takes 91 of
    // the 96 places with its mark.
    int types[96];
};

constexpr int kLevelTypesEnd = -1;

// clang-format off
const sLevelSubscription kLevelSubscriptions[] = {
    {LevelObserver::Model, {254, 253, 27, 30, 31, 39, 34, 62, 64, 65, 109, 108, 83, 86, 88, 112, 113, 114, 115,
               116, 79, 80, 110, 2, 6, 147, 148, 42, 95, 85, 84, 76, 139, 140, 57, 117, 118, 13, 119,
               121, 122, 123, 74, 128, 125, 127, 126, 124, 137, 136, 82, 47, 100, 105, 96, 101, 90,
               18, 19, 129, 130, 132, 187, 183, 134, 133, 135, 210, 221, 217, 213, 214, 212, 222,
               226, 225, 61, 229, 232, 230, 233, 237, 244, 247, 239, 251, 250, 240, 241, 243,
               kLevelTypesEnd}},
    {LevelObserver::AllTasks, {2, 6, 7, 13, 68, kLevelTypesEnd}},
    {LevelObserver::Fog, {36, 35, 39, kLevelTypesEnd}},
    {LevelObserver::Tasks, {14, kLevelTypesEnd}},
    {LevelObserver::Sounds, {33, 29, 30, 31, 27, 35, 36, 39, 48, 2, 4, 6, 16, 13, 8, 9, 10, 11, 12, 147, 149,
                76, 70, 83, kLevelTypesEnd}},
    {LevelObserver::Workers, {63, 69, 56, kLevelTypesEnd}},
    {LevelObserver::Queue, {25, kLevelTypesEnd}},
    {LevelObserver::Bonus, {142, 141, 71, 76, 144, 146, 147, 150, 152, 153, 154, 18, 19, 40, kLevelTypesEnd}},
    {LevelObserver::View, {20, 6, 2, 4, 13, 14, 197, 22, 103, 102, 58, 108, 100, 99, 106, 104, 93, 94, 156,
              kLevelTypesEnd}},
    {LevelObserver::Interface, {1, 13, 6, 14, 62, 76, 83, 31, 27, 30, 77, 95, 79, 78, 5, 81, 17, 22, 21,
                   kLevelTypesEnd}},
    {LevelObserver::View, {1, 17, 23, 83, 27, 62, 112, 115, 113, 114, 84, 79, 111, 34, 41, 35, 120, 11, 86, 71,
              76, 202, 203, 249, 240, 250, 251, kLevelTypesEnd}},
};
// clang-format on

// The level-wide observer a row names; null while it does not exist.
Game::cObserver* levelSubscriber(LevelObserver observer)
{
    // Looked up when the subscriptions are made, not stored in the table, because the globals are
    // still null when the table is initialised and change with each level.
    switch (observer) {
    case LevelObserver::Model:
        return gGameModel;
    case LevelObserver::AllTasks:
        return gAllTaskCompletedController;
    case LevelObserver::Sounds:
        return gSoundsController;
    case LevelObserver::Bonus:
        return gBonusController;
    case LevelObserver::Fog:
        return gFog;
    case LevelObserver::Tasks:
        return gLevelTasks;
    case LevelObserver::Workers:
        return gWorkersController;
    case LevelObserver::Queue:
        return gOperationsQueue;
    case LevelObserver::View:
        return gGameView;
    case LevelObserver::Interface:
        return gInterface;
    default:
        return nullptr;
    }
}

// Rows are subscribed in table order, and View has two of them, one before Interface and one
// after. For type 6 the order is Model, AllTasks, Sounds, View, Interface; for type 76 it is
// Model, Sounds, Bonus, Interface, View. Moving a row or merging the two changes that order.
void levelSubscribeAll()
{
    if (!gEventRegistry)
        return;
    for (const sLevelSubscription& row : kLevelSubscriptions) {
        Game::cObserver* observer = levelSubscriber(row.observer);
        if (!observer)
            continue;
        for (const int type : row.types) {
            if (type == kLevelTypesEnd)
                break;
            gEventRegistry->Subscribe(type, observer);
        }
    }
}

// Stage 0's skin rule: the level's group loaded when the skin changes, the old one given back.
void levelLoadWorkersSkin()
{
    const int skin = gBalance ? gBalance->workersSkin : 0;
    // Two levels in a row with the same skin keep the loaded group.
    if (skin == g_workersSkin)
        return;
    char group[32];
    // Going from skin 0 to 2 unloads "skin1" and then loads "skin3"; at the first load there is
    // nothing to give back.
    if (g_workersSkin != -1) {
        levelSkinGroup(group, sizeof(group), g_workersSkin);
        Core::gAnimationManager.UnloadGroup(group);
    }
    levelSkinGroup(group, sizeof(group), skin);
    Core::gAnimationManager.LoadGroup(group);
    g_workersSkin = skin;
}

// Stage 1's starting amounts of Food, Ore and Gold.
void levelStartAmounts()
{
    if (!gResourceStore)
        return;
    // With the switch on, each of the three kinds gets 500, and neither the balance's amounts nor
    // its harvest values are looked at.
    const bool many = gameDebugSwitch(DebugSwitch::Game_Many_Resources) != 0;
    for (const int kind : {ResourceKind::Food, ResourceKind::Ore, ResourceKind::Gold}) {
        if (many) {
            gResourceStore->Add(kind, kLevelManyResources, 0);
            continue;
        }
        if (!gBalance)
            continue;
        if (gBalance->startAmounts[kind] > 0)
            gResourceStore->Add(kind, gBalance->startAmounts[kind], 0);
        // A kind whose harvest is 0 has its gathering set to 0; for other kinds the store's own
        // value stays.
        if (gBalance->harvest[kind] == 0)
            gResourceStore->gathering[kind] = 0;
    }
}

// The Workers of the level's start: those entering from the barn, then the one at "WorkerStart"
// sent home at once. When that one cannot be made or has no home, one more enters from the barn
// instead (a send home without a path already puts the person inside its home).
void levelPlaceWorkers(int level)
{
    if (!gBalance || !gWorkersController)
        return;
    // Set first, so that the level is known when the calls below make workers.
    gWorkersController->level = level;
    // With a start amount of 3 this adds three from the barn; a map with "WorkerStart" then brings
    // the total to four.
    for (int i = 0; i < gBalance->startAmounts[ResourceKind::Worker]; ++i)
        gWorkersController->AddWorker(true);
    const Map::cObject* start = gMap ? gMap->FindByName(kLevelWorkerStart) : nullptr;
    if (!start)
        return;
    const gPoint point{static_cast<int32_t>(start->x), static_cast<int32_t>(start->y)};
    Map::cPerson* person = gWorkersController->CreatePerson(point, "Worker", -1, false);
    if (person && gWorkersController->SendWorker(person->id, 2, false))
        return;
    // A person that has a home but could not be sent there counts as placed, so nobody is added
    // for it.
    if (!person || !gWorkersController->GetHomeOfKind(person->kind))
        gWorkersController->AddWorker(true);
}

} // namespace

// Has to run before stage 0 if the level's own skin and start amounts are to count, and before
// stage 2, which registers the goals of the tasks loaded here.
void gameLoadLevelTasks(int level)
{
    // Deleting first lets the call be repeated; a null pointer is fine here.
    delete gLevelTasks;
    // The new container must be in place before LoadLevelTasks, which is handed just the path; the
    // count is read from the global afterwards.
    gLevelTasks = new Task::cLevelTaskContainer();
    Task::LoadLevelTasks(gameLevelTaskPath(level));
    if (gBalance && gLevelTasks->tasks.Count() == 0)
        gameReportProblem("level file %s: missing or without tasks: the level cannot be won",
                          gameLevelTaskPath(level));
    if (gBalance)
        gameLoadBalance(gameLevelBalancePath(level));
}

// Each stage is meant to run once per level: it assigns new objects without deleting old ones,
// which is left to gameUnloadLevel. Stage 4 and unknown numbers do nothing.
void gameLoadLevelStep(int level, int stage, int mode)
{
    (void)mode;
    switch (stage) {
    case 0:
        gEventRegistry = new Game::cEventRegistry();
        gResourceStore = new Game::cResourceStore();
        levelLoadWorkersSkin();
        break;
    case 1:
        // Needs the store of stage 0; without it the amounts are silently left out.
        levelStartAmounts();
        gGameModel = new Game::cGameModel();
        gGameView = new Game::cGameView();
        // The view is attached to the model, so both must exist by now.
        gGameView->Attach(gGameModel, gInterface);
        gWorkersController = new Game::cWorkersController();
        // One-based like the group names: workersSkin 0 gives 1, the number in "skin1".
        gWorkersController->skin = (gBalance ? gBalance->workersSkin : 0) + 1;
        gOperationsQueue = new Game::cOperationsQueue();
        gBonusController = new Game::cBonusController();
        break;
    case 2:
        if (gLevelTasks)
            for (Task::cLevelTask* task : gLevelTasks->tasks)
                Task::RegisterTaskGoal(task);
        gAllTaskCompletedController = new Game::cAllTaskCompletedController();
        break;
    case 3:
        gSoundsController = new Game::cSoundsController();
        gSoundsController->LoadAmbient(gameLevelSoundsPath(level));
        sndLoadScript(kLevelGameSounds);
        break;
    case 5:
        // Comes after the stages that create observers, because a row whose observer is still null
        // is skipped and not tried again.
        levelSubscribeAll();
        break;
    default:
        break;
    }
}

void gameLevelFinalStep(int level, int mode)
{
    levelPlaceWorkers(level);
    if (gAllTaskCompletedController)
        gAllTaskCompletedController->level = level;
    RefreshInterface();
    gameSetLevelTip(level);
    gameStartLevelModel(level, mode);
    // The level's music starts only when there is a view to show.
    if (gameLevelView()) {
        cProfile::Instance();
        PlayLevelMusic();
    }
    if (gameDebugSwitch(DebugSwitch::Game_Dump_Animations))
        Core::gAnimationManager.Dump();
}

int gameLoadedWorkersSkin()
{
    return g_workersSkin;
}

// Forgets the skin as well as unloading it, so the next stage 0 loads a group even when the skin
// number is the same as before.
void gameResetWorkersSkin()
{
    if (g_workersSkin != -1) {
        char group[32];
        levelSkinGroup(group, sizeof(group), g_workersSkin);
        Core::gAnimationManager.UnloadGroup(group);
    }
    g_workersSkin = -1;
}
