// The game started for the menu screens' tests (a fresh game folder and user folder, the
// game's own start through GameInit), frames of one 25 ms step and one drawn scene, and the
// sounds played through sndPlay caught at the link.
#pragma once

#include "core/anim/cAnimationManager.h"
#include "core/util/debugSwitches.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/config/settings.h"
#include "engine/graphics/grDevice.h"
#include "engine/ui/UIWnd.h"
#include "game/model/cAchievements.h"
#include "game/model/cPlayerList.h"
#include "game/model/gameLevel.h"
#include "game/model/gameMain.h"
#include "game/model/gameStartKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

std::vector<std::string>& menuPlayedSounds();
std::vector<std::string>& menuFetchedSounds(); // the names asked of sndGetSound

class MenuTest : public GameStartTest {
protected:
    void SetUp() override
    {
        GameStartTest::SetUp();
        profileSetUserFolder((work.Path() / "user").string().c_str());
        profileInit();
        gPlayerList = cPlayerList();
        Core::gAnimationManager.Reset();
        menuPlayedSounds().clear();
    }
    void TearDown() override
    {
        GameStartTest::TearDown();
        gPlayerList = cPlayerList();
        gameReleaseAchievements();
        gameResetWorkersSkin();
        Core::gAnimationManager.Reset();
        iniFreeAll();
        gameReadDebugSwitches(nullptr);
        iniFreeAll();
        appDestroySingletons();
    }
    // The demo data and the game started on it (logo first, or the direct start).
    bool LaunchOnDemoData(const std::string& testIni)
    {
        LinkDemoData(BRASK_DATA_DIR);
        return Launch(testIni);
    }
    // The demo data with a "data/menu" folder of the test's own that holds the demo's menu
    // files but those named (the test writes its own there).
    void LinkDemoDataWithOwnMenu(const std::set<std::string>& own)
    {
        namespace fs = std::filesystem;
        fs::create_directories(work.Path() / "data" / "menu");
        for (const fs::directory_entry& entry : fs::directory_iterator(BRASK_DATA_DIR))
            if (entry.path().filename() != "test.ini" && entry.path().filename() != "menu")
                fs::create_symlink(entry.path(), work.Path() / "data" / entry.path().filename());
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(BRASK_DATA_DIR) / "menu"))
            if (!own.count(entry.path().filename().string()))
                fs::create_symlink(entry.path(), work.Path() / "data" / "menu" / entry.path().filename());
    }
    // One frame: a 25 ms step, then the scene drawn.
    void Frame()
    {
        gameSetAccumulator(-25.0f);
        gameAdvance(25.0f);
        if (gameHasRootWindow()) {
            gameDrawScene();
            grEndScene();
        }
    }
    // Frames until done holds, at most limit; whether it holds.
    bool FrameUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit && !done(); ++i)
            Frame();
        return done();
    }
    UIWnd* Screen() const
    {
        UIWnd* root = gameRootWindow();
        return root && root->GetChildCount() > 0 ? root->ChildAt(0) : nullptr;
    }
    template <class T> T* ScreenAs() const { return dynamic_cast<T*>(Screen()); }
    template <class T> T* FrameUntilScreen(int limit = 400)
    {
        FrameUntil([this] { return ScreenAs<T>() != nullptr; }, limit);
        return ScreenAs<T>();
    }
    int Played(const std::string& name) const
    {
        int n = 0;
        for (const std::string& played : menuPlayedSounds())
            n += played == name;
        return n;
    }
};
