// Shared pieces of the profile, players and achievements tests: a fresh game folder with its
// user folder, the players list and the running achievements emptied afterwards, debug
// switches set through a test file, and reads of the saved profile file.
#pragma once

#include "core/util/debugSwitches.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/config/settings.h"
#include "game/gameTestFiles.h"
#include "game/model/cAchievements.h"
#include "game/model/cPlayerList.h"
#include "game/model/cProfile.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        profileSetUserFolder((work.Path() / "user").string().c_str());
        profileInit();
        gPlayerList = cPlayerList();
    }
    void TearDown() override
    {
        gPlayerList = cPlayerList();
        gameReleaseAchievements();
        Game::gameSetAchievementShowHook(nullptr);
        gameSetProfileCursorHook(nullptr);
        gameSetPlayerSelectedHook(nullptr);
        if (switchesSet)
            SetSwitches("");
        iniFreeAll();
        appDestroySingletons();
    }

    // Writes [main] lines into "data/test.ini" and reads the switches from it.
    void SetSwitches(const std::string& lines)
    {
        switchesSet = true;
        testSetSwitches(work, lines);
    }

    // A key of the saved profile file, read afresh from the disk ("" when missing).
    std::string Saved(const char* section, const char* key)
    {
        iniFreeAll();
        return iniGetString(profileGetPlayersPath(), section, key, "");
    }

    // A profile of that name, loaded (part 0) from the file as it is.
    static std::unique_ptr<cProfile> Loaded(const char* name)
    {
        auto profile = std::make_unique<cProfile>();
        profile->SetName(name);
        profile->ProfileLoad(0);
        return profile;
    }

    TempWorkFolder work;
    bool switchesSet = false;
};
