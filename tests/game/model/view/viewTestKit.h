// Shared pieces of the game view and tips tests: demo level 1 (or a copy of its map under
// another level number) loaded through the life cycle on a 1366-wide recorder screen with the
// run's interface, a fresh profile, the game log open with Game_Log_On_Playback (so that the
// view's actions can be read back), an observer noting events, and the flow's level steps the
// view asked for (caught at the link, viewFlowCapture.cpp).
#pragma once

#include "core/anim/cAnimationManager.h"
#include "core/ui/uiScreenSwitch.h"
#include "core/util/dbgLog.h"
#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/config/settings.h"
#include "engine/graphics/grDevice.h"
#include "engine/sound/sndApi.h"
#include "game/gameTestFiles.h"
#include "game/gameTestRelease.h"
#include "game/interface/UIInterface.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/map/mapLevel.h"
#include "game/model/cGameModel.h"
#include "game/model/cGameView.h"
#include "game/model/cPlayerList.h"
#include "game/model/cProfile.h"
#include "game/model/gameLevel.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"
#include "game/rules/gameModes.h"
#include "platform/os/osMessageBox.h"
#include "support/rdDrawCapture.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The flow's level steps asked for, in order ("LeaveLevel", "OnLevelWon 1", ...).
std::vector<std::string>& viewFlowCalls();

// Notes the types of the events it hears.
class EventNotes : public Game::cObserver {
public:
    void OnEvent(const Game::cEvent& event) override
    {
        types.push_back(event.type);
        events.push_back(event);
    }
    void Clear()
    {
        types.clear();
        events.clear();
    }
    int Count(int type) const
    {
        int n = 0;
        for (const int t : types)
            n += t == type;
        return n;
    }
    std::vector<int> types;
    std::vector<Game::cEvent> events;
};

inline int ViewPoint(int x, int y)
{
    return (y << 16) | (x & 0xFFFF);
}

class ViewLevelTest : public ::testing::Test {
protected:
    static constexpr int kSide = 171;

    void SetUp() override
    {
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        namespace fs = std::filesystem;
        fs::create_directories(work.Path() / "data");
        for (const fs::directory_entry& entry : fs::directory_iterator(BRASK_DATA_DIR))
            if (entry.path().filename() != "test.ini" && entry.path().filename() != "maps")
                fs::create_symlink(entry.path(), work.Path() / "data" / entry.path().filename());
        for (const char* file : {"map.bin", "balance.ini"})
            LinkLevelFile(1, file);
        testWriteLevelOneWithoutScene(work);
        profileSetUserFolder((work.Path() / "user").string().c_str());
        profileInit();
        gPlayerList = cPlayerList();
        SetSwitches("Game_Log_On_Playback=1\n");
        rdUseDrawCapture();
        ASSERT_EQ(grInit(1366, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
        gameSetScreenValues(1366, 768, kSide);
        cMap::Init(0);
        cMap::Init(1);
        gameLoadData(1);
        CreateInterface();
        viewFlowCalls().clear();
        dbgLogOpen((work.Path() / "log.txt").string().c_str());
        dbgLogEnable();
    }
    void TearDown() override
    {
        Leave();
        sndDone(); // the sounds the level played
        dbgLogClose();
        uiDeleteRetiredWindows();
        testReleaseGameLevel();
        Core::gAnimationManager.Reset();
        gameSetScreenValues(1024, 768, 0);
        SetSwitches("");
        gPlayerList = cPlayerList();
        iniFreeAll();
        appDestroySingletons();
        grDone(false); // the next case makes its own device
        rdSetSystemFactory(nullptr);
        osSetMessageBoxHook({});
    }

    void LinkLevelFile(int level, const char* file, int source = 1)
    {
        testLinkDemoLevelFile(work, level, file, source);
    }
    // The profile's tips off (the next level's tips stay silent) and the view's tips disabled.
    void TipsOff()
    {
        cProfile::Instance()->tipsOn = false;
        if (view)
            view->tips.enabled = false;
    }
    // Level 1's map.ini with more text at its end, as the map of another level.
    void WriteLevel(int level, const std::string& more) { testWriteDemoLevel(work, level, more); }
    void SetSwitches(const std::string& lines)
    {
        testSetSwitches(work, lines);
    }

    // Every loading step of the level; the notes hear the given events before every level
    // observer (subscribed once the registry exists), so they note them in posting order.
    void Load(int level, std::initializer_list<int> noted = {})
    {
        gameLoadLevelTasks(level);
        const int sections =
            mapBeginLevel(gameLevelMapPath(level, false), gameLevelMapPath(level, true));
        cMap::Create();
        for (int stage = 0; stage <= 5; ++stage) {
            gameLoadLevelStep(level, stage, GameMode::Normal);
            if (stage == 0)
                for (const int type : noted)
                    gEventRegistry->Subscribe(type, &notes);
        }
        const std::string mapIni = gameLevelMapPath(level, false);
        for (int step = 0; step < sections + 3; ++step)
            cMap::LoadStep(mapIni.c_str(), step);
        gameLevelFinalStep(level, GameMode::Normal);
        view = gGameView;
        // With its view made, the level asks for its music once; the cases count the rest.
        std::vector<std::string>& calls = viewFlowCalls();
        const auto music = std::remove(calls.begin(), calls.end(), "PlayLevelMusic");
        EXPECT_EQ(calls.end() - music, 1);
        calls.erase(music, calls.end());
    }
    void Leave()
    {
        gameOnLevelExit();
        if (gMap)
            cMap::Destroy();
        gameUnloadLevel();
        view = nullptr;
    }
    // View steps of 25 ms until the condition holds (false after limit steps).
    template <class Condition> bool StepUntil(Condition&& condition, int limit = 2000)
    {
        for (int i = 0; i < limit; ++i) {
            if (condition())
                return true;
            view->Update(25);
        }
        return condition();
    }
    // Level 1 loaded and stepped until a Worker is free (model state 1). The first Worker's
    // coming out opens tip 1 (when the tips run): a press closes it, taking nothing else.
    void LoadReady(std::initializer_list<int> noted = {})
    {
        Load(1, noted);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(Food1(), nullptr);
        ASSERT_TRUE(StepUntil([] { return gGameModel->state == Game::ModelState::Ready; }));
        if (view->tips.IsTipShown()) {
            ASSERT_EQ(view->tips.currentTip, 1);
            ASSERT_EQ(view->OnPress(1, ViewPoint(kSide + 20, 20)), 1);
            ASSERT_FALSE(view->tips.IsTipShown());
            ASSERT_EQ(gGameModel->state, Game::ModelState::Ready) << "the press only closed it";
        }
        notes.Clear();
    }

    Map::cObject* Object(const char* name) const { return gMap->FindByName(name); }
    // The clickable "Food1" of level 1. While the bush class is not made, the map holds an
    // unclickable placeholder: the gold bag, a clickable subject clear of the tip panel, takes
    // the name instead.
    Map::cObject* Food1()
    {
        Map::cObject* food = Object("Food1");
        if (food && food->HasFlag(Map::OBJECT_CLICKABLE))
            return food;
        if (food)
            food->SetName("Food1Placeholder");
        Map::cObject* bag = Object("GoldBag1");
        if (bag)
            bag->SetName("Food1");
        return bag;
    }
    // The game point at the object's bound centre.
    int GamePointOf(const Map::cObject* object) const
    {
        return ViewPoint(static_cast<int>(object->x) + object->boundX + kSide,
                         static_cast<int>(object->y) + object->boundY);
    }
    int Press(int point, int button = 1) { return view->OnPress(button, point); }

    // The lines of the game log that start with prefix, the prefix cut off.
    std::vector<std::string> LogLines(const std::string& prefix)
    {
        dbgLogFlush();
        std::ifstream in(work.Path() / "log.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line.substr(prefix.size()));
        return lines;
    }
    // The kinds of the view's actions so far ("[Action]:<time> - action <kind>").
    std::vector<int> ActionKinds()
    {
        std::vector<int> kinds;
        for (const std::string& line : LogLines("[Action]:")) {
            const size_t at = line.find("action ");
            if (at != std::string::npos)
                kinds.push_back(std::stoi(line.substr(at + 7)));
        }
        return kinds;
    }

    TempWorkFolder work;
    int windowToken = 0;
    Game::cGameView* view = nullptr;
    EventNotes notes;
};
