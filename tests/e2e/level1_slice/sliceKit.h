// Demo level 1 played headless through the program's own code: a temporary program folder (the
// source game.ini, the built data, data/test.ini with Game_No_Menu=1), fresh user folders, the
// capturing recorder render device (each frame's draws in rdCapturedDraws()), SDL's dummy audio
// driver and the manual clock advanced 25 ms before each GameUpdate. GameInit takes the real start
// (the player "Test", the two intro comics, each passed by a click on its "Skip" once it has faded
// in, and the level loading screen); presses go in through GameOnInput at an object's screen
// point; GameDone ends.
//
// Once the level's view shows, a recording observer joins every event list of the level's
// registry. Every wait polls a condition frame by frame with a frame limit and fails with the
// recorded events (all of them into the file named by SLICE_EVENTS, when set).
#pragma once

#include "core/util/gameScreen.h"
#include "engine/app/appClock.h"
#include "engine/app/appGame.h"
#include "engine/app/appInput.h"
#include "engine/app/appMain.h"
#include "engine/config/iniApi.h"
#include "engine/config/settings.h"
#include "core/anim/cAnimationManager.h"
#include "game/model/cPlayerList.h"
#include "engine/base/cSingleton.h"
#include "engine/ui/uiApi.h"
#include "game/interface/UIInterface.h"
#include "game/interface/UIQuestWnd.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/menu/UIComics.h"
#include "game/menu/UILevelLoading.h"
#include "game/model/cGameModel.h"
#include "game/model/cGameView.h"
#include "game/model/gameMain.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"
#include "game/rules/cResourceStore.h"
#include "platform/os/osClock.h"
#include "platform/os/osMessageBox.h"
#include "platform/os/osWindow.h"
#include "platform/render/cRenderCallLog.h"
#include "platform/render/recorder/rdRecorder.h"
#include "support/rdDrawCapture.h"
#include "support/tempWorkFolder.h"
#include "e2e/inProcessKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// One heard event with the game clock of its step.
struct sSliceEvent {
    int32_t clock;
    int32_t type;
    int32_t objectId, nameId, typeId, subTypeId, x, y;
    int32_t resourceKind, amount, param0, param1;
};

// Joins every list of a registry and keeps what it hears.
class SliceRecorder : public Game::cObserver {
public:
    void Join(Game::cEventRegistry* registry)
    {
        for (int type = 0; type < GameEvent::Count; ++type)
            registry->Subscribe(type, this);
    }
    // Whether the registry's lists hold the recorder (a new level's registry may take the old
    // one's address).
    bool Joined(const Game::cEventRegistry* registry) const
    {
        for (const Game::cObserver* observer : *registry->List(0))
            if (observer == this)
                return true;
        return false;
    }
    void OnEvent(const Game::cEvent& e) override
    {
        heard.push_back({gameGetClock(), e.type, e.objectId, e.nameId, e.typeId, e.subTypeId, e.x,
                         e.y, e.resourceKind, e.amount, e.param0, e.param1});
    }
    int Count(int type, size_t from = 0) const
    {
        int n = 0;
        for (size_t i = from; i < heard.size(); ++i)
            n += heard[i].type == type;
        return n;
    }
    // The first event of the type at or after from; null when none.
    const sSliceEvent* Find(int type, size_t from = 0) const
    {
        for (size_t i = from; i < heard.size(); ++i)
            if (heard[i].type == type)
                return &heard[i];
        return nullptr;
    }
    size_t IndexOf(const sSliceEvent* e) const { return static_cast<size_t>(e - heard.data()); }
    std::vector<int> Types(size_t from = 0) const
    {
        std::vector<int> types;
        for (size_t i = from; i < heard.size(); ++i)
            types.push_back(heard[i].type);
        return types;
    }
    std::string Text(size_t last = 80) const
    {
        std::ostringstream out;
        const size_t start = heard.size() > last ? heard.size() - last : 0;
        for (size_t i = start; i < heard.size(); ++i)
            out << heard[i].clock << ": " << heard[i].type << " obj " << heard[i].objectId
                << " p0 " << heard[i].param0 << " p1 " << heard[i].param1 << "\n";
        return out.str();
    }

    std::vector<sSliceEvent> heard;
};

class LevelOneSlice : public ::testing::Test {
protected:
    static constexpr int kSideOffset = 171;

    void SetUp() override
    {
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        e2eMakeProgramFolder(work.Path(), "Game_No_Menu=1\n" + MoreSwitches());
        sRecorderOptions display = rdRecorderDefaults();
        const bool wide = ScreenWidth() > 1024;
        display.mode.width = wide ? 1920 : 1024; // wider than 1366: the wide game screen
        display.mode.height = wide ? 1080 : 768;
        rdCaptureDraws() = CapturesDraws();
        rdUseDrawCapture(&calls, display);
        PrepareUserFolder();
        ASSERT_TRUE(e2eStartEngine(UserFolder(), ScreenWidth(), 768));
        started = true;
        gameSetAccumulator(-25.0f);
        if (StartsWithComics())
            SkipComics();
    }
    void TearDown() override
    {
        e2eEndProgram(started);
        rdCaptureDraws() = true;
    }
    std::string UserFolder() const { return (work.Path() / "user").string(); }
    // Lines added to data/test.ini; whether the level starts behind the two intro comics.
    virtual std::string MoreSwitches() const { return ""; }
    virtual bool StartsWithComics() const { return true; }
    // Whether each frame's draws are kept (in rdCapturedDraws()); the device calls are logged
    // either way, and a piece of drawing can be captured on its own between frames.
    virtual bool CapturesDraws() const { return true; }
    // The game screen's width: 1366 on a 1920 x 1080 desktop (the wide layout), 1024 on a
    // 1024 x 768 one.
    virtual int ScreenWidth() const { return 1366; }
    // Files put into the user folder before the program starts (a stored profile).
    virtual void PrepareUserFolder() {}

    // One frame: 25 ms on the clock, GameUpdate, the frame's Present counted. The recorder
    // joins the level's registry once the view is the screen.
    void Frame()
    {
        calls.Clear();
        rdCapturedDraws().clear();
        osClockAdvance(25);
        ASSERT_EQ(GameUpdate(), 0) << "the program ended";
        ++frames;
        presents += static_cast<int>(calls.Find("Present").size());
        if (gEventRegistry && gGameView && gGameView->GetParent() &&
            !recorder.Joined(gEventRegistry))
            recorder.Join(gEventRegistry);
    }
    // Frames until the condition holds; false (with the recorded events) after limit frames.
    bool RunUntil(const std::function<bool()>& condition, int limit, const char* what)
    {
        for (int i = 0; i < limit; ++i) {
            if (condition())
                return true;
            Frame();
            if (HasFatalFailure())
                return false;
        }
        if (condition())
            return true;
        if (const char* dump = std::getenv("SLICE_EVENTS"))
            std::ofstream(dump) << recorder.Text(recorder.heard.size());
        ADD_FAILURE() << "waited " << limit << " frames for " << what << "; events:\n"
                      << recorder.Text();
        return false;
    }
    bool WaitEvent(int type, int limit, const char* what)
    {
        return RunUntil([&] { return recorder.Count(type) > 0; }, limit, what);
    }

    UIWnd* Screen() const
    {
        UIWnd* root = uiRootWnd;
        return root && root->GetChildCount() > 0 ? root->ChildAt(0) : nullptr;
    }
    // The intro comics 0 and 1, each skipped by a click on its "Skip" once shown; then the level
    // loading screen is the screen.
    void SkipComics()
    {
        for (int type = 0; type < 2; ++type) {
            auto* comic = dynamic_cast<Menu::UIComics*>(Screen());
            ASSERT_NE(comic, nullptr) << "comic " << type;
            ASSERT_EQ(comic->comicType, type);
            ASSERT_TRUE(RunUntil([comic] { return comic->fadeState == 1; }, 100, "the comic shown"));
            UIWnd* skip = comic->FindChild("Skip");
            ASSERT_NE(skip, nullptr);
            PressAt(uiMakePoint(skip->m_x + skip->m_xs / 2, skip->m_y + skip->m_ys / 2));
            ASSERT_EQ(comic->fadeState, 2) << "Skip finishes comic " << type;
            ASSERT_TRUE(RunUntil([this, comic] { return Screen() != comic; }, 100, "the next screen"));
        }
        ASSERT_NE(dynamic_cast<Menu::UILevelLoading*>(Screen()), nullptr) << "the level loading";
    }

    // The screen point of a map object (its map point plus the side offset).
    static int ScreenPoint(const Map::cObject* object)
    {
        return uiMakePoint(static_cast<int>(object->x) + gameSideOffset(),
                           static_cast<int>(object->y));
    }
    Map::cObject* Object(const char* name) const { return gMap ? gMap->FindByName(name) : nullptr; }
    // A left press and release at the point, after the mouse moved there.
    void PressAt(int point)
    {
        GameOnInput(kInputMove, 0, point);
        GameOnInput(kInputPress, 1, point);
        GameOnInput(kInputRelease, 1, point);
    }
    // A left press and release at the object (the press-only player's aims where a person can).
    void Press(const char* name)
    {
        Map::cObject* object = Object(name);
        ASSERT_NE(object, nullptr) << name;
        Press(object);
    }
    virtual void Press(const Map::cObject* object) { PressAt(ScreenPoint(object)); }
    void PressKey(int key)
    {
        GameOnInput(kInputPress, key, 0);
        GameOnInput(kInputRelease, key, 0);
    }
    // A left press and release on the middle of a window, after the mouse moved there.
    void PressWindow(const UIWnd* window)
    {
        ASSERT_NE(window, nullptr);
        PressAt(uiMakePoint(window->m_x + window->m_xs / 2, window->m_y + window->m_ys / 2));
    }
    // A press on a button of the interface: the mouse moved onto its middle, pressed, released.
    void PressButton(const char* panel, const char* name)
    {
        ASSERT_NE(gInterface, nullptr);
        UIWnd* owner = panel ? gInterface->FindChild(panel) : gInterface;
        ASSERT_NE(owner, nullptr) << panel;
        PressWindow(owner->FindChild(name));
    }
    int Amount(int kind) const { return gResourceStore ? gResourceStore->amounts[kind] : 0; }
    // A shown tip that is not must-click closed by a press beside it.
    void CloseOpenTip()
    {
        if (!gGameView || !gGameView->tips.IsTipShown() || gGameView->tips.IsMustClickShown())
            return;
        const int point = uiMakePoint(gameSideOffset() + 40, 700);
        GameOnInput(kInputPress, 1, point);
        GameOnInput(kInputRelease, 1, point);
    }
    // Frames until a Worker is free and the level waits for its start (event 17), heard at or
    // after the recorder's index from, closing the tip that opens as the Workers come out: it
    // stands the level still.
    bool WaitReady(size_t from = 0, int limit = 2000)
    {
        return RunUntil(
            [this, from] {
                CloseOpenTip();
                return recorder.Count(GameEvent::FirstWorkerFree, from) > 0;
            },
            limit, "17: a Worker is free");
    }
    // Level 1 opens with Ragnar's scene, which swallows presses on the map: frames until a
    // scene has ended (event 19 heard at or after the recorder's index from), none holds the
    // input and no quest scroll shows. A tip that opens meanwhile stands the level (and the
    // scene) still: a press beside it closes it, as a person would.
    bool WaitOpeningScene(size_t from = 0, int limit = 3000)
    {
        return RunUntil(
            [this, from] {
                if (!gGameView)
                    return false;
                CloseOpenTip();
                return gGameView->sceneState == Game::SceneState::None &&
                       gGameView->sceneTimer.IsStopped() &&
                       (!gGameView->questWnd || gGameView->questWnd->IsHidden()) &&
                       recorder.Count(GameEvent::SceneOver, from) > 0;
            },
            limit, "the opening scene over");
    }

    TempWorkFolder work;
    cRenderCallLog calls;
    SliceRecorder recorder;
    bool started = false;
    int frames = 0;
    int presents = 0;
};
