// The flow's test start (flowTestKit.h: a fresh game folder and user folder, GameInit, steps of
// 25 ms each drawn) for the menu screens' tests, on the demo data, with the sounds played
// through sndPlay and those fetched by node animations caught at the link.
#pragma once

#include "game/model/flowTestKit.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

std::vector<std::string>& menuPlayedSounds();
std::vector<std::string>& menuFetchedSounds(); // the names asked of sndGetSound

class MenuTest : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        menuPlayedSounds().clear();
        menuFetchedSounds().clear();
    }
    // The player stored in the players list on disk, selected; the list in memory emptied so that
    // the game reads it back.
    static void StorePlayer(const char16_t* name)
    {
        gPlayerList.AddPlayer(name);
        gPlayerList.SelectPlayer(0);
        gPlayerList.Save();
        gPlayerList = cPlayerList();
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
    // Steps until done holds, at most limit; whether it holds.
    bool StepUntilTrue(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit && !done(); ++i)
            Step();
        return done();
    }
    static int Count(const std::vector<std::string>& names, const std::string& name)
    {
        int n = 0;
        for (const std::string& each : names)
            n += each == name;
        return n;
    }
    static int Played(const std::string& name) { return Count(menuPlayedSounds(), name); }
    static int Fetched(const std::string& name) { return Count(menuFetchedSounds(), name); }
};
