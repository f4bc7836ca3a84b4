// The game started in a fresh game folder for a test: message boxes answered with the first
// button, the test settings written, the game window opened, GameInit; GameDone afterwards.
#pragma once

#include "engine/app/appGame.h"
#include "game/model/gameMain.h"
#include "platform/os/osMessageBox.h"
#include "platform/os/osWindow.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class GameStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
    }
    void TearDown() override
    {
        GameDone();
        osWindowDestroy();
        osSetMessageBoxHook({});
    }
    // Writes "data/test.ini" ([main] and testIni) and starts the game on its window; false
    // when the window does not open (the game is not started then).
    bool Launch(const std::string& testIni)
    {
        work.Write("data/test.ini", "[main]\n" + testIni);
        // Graphics start on the game window; without one the start-up ends the program.
        if (!osWindowCreate("game test", 0, 0, 1024, 768, false))
            return false;
        GameInit();
        return true;
    }

    // Links every entry of the demo data folder into the game folder's "data", but "test.ini"
    // (Launch writes its own).
    void LinkDemoData(const std::filesystem::path& demo)
    {
        namespace fs = std::filesystem;
        fs::create_directories(work.Path() / "data");
        for (const fs::directory_entry& entry : fs::directory_iterator(demo))
            if (entry.path().filename() != "test.ini")
                fs::create_symlink(entry.path(), work.Path() / "data" / entry.path().filename());
    }

    TempWorkFolder work;
};
