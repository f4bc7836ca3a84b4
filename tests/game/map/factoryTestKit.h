// Shared pieces of the factory and level-loading tests: a fresh game folder (optionally with the
// demo data linked in), a level registry, the map and the object factory, switches through the
// test file, and the game log read back.
#pragma once

#include "core/anim/cAnimationManager.h"
#include "core/util/cBinaryStream.h"
#include "core/util/dbgLog.h"
#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "game/gameTestFiles.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/map/cObjectFactory.h"
#include "game/map/mapLevel.h"
#include "game/rules/cEventRegistry.h"
#include "platform/os/osMessageBox.h"
#include "support/rdDrawCapture.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The tail of a map.bin: walk classes (blocked where walk(column, row) says so, layers 1 and 2
// always blocked) and the fog opacities of fog(column, row, lower), after lead bytes that the
// map does not read.
inline std::string mapBinBytes(const std::function<bool(int, int)>& walk,
                               const std::function<float(int, int, bool)>& fog, int lead = 0)
{
    std::string bytes(static_cast<size_t>(lead), '\0');
    auto put = [&bytes](const void* p) { bytes.append(static_cast<const char*>(p), 4); };
    for (int r = 0; r < 77; ++r)
        for (int c = 0; c < 137; ++c)
            for (int l = 0; l < 3; ++l) {
                const int32_t walkClass = l > 0 || (walk && walk(c, r)) ? 1 : 0;
                put(&walkClass);
            }
    for (int r = 0; r < 78; ++r)
        for (int c = 0; c < 140; ++c)
            for (bool lower : {false, true}) {
                const float value = fog ? fog(c, r, lower) : 0.0f;
                put(&value);
            }
    return bytes;
}

class FactoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        gEventRegistry = &registry;
    }
    void TearDown() override
    {
        for (Map::cObject* object : loose)
            Map::mapDeleteObject(object);
        loose.clear();
        if (gMap)
            cMap::Destroy();
        cMap::ReleaseFactoryAndFog();
        gEventRegistry = nullptr;
        dbgLogClose();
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
    // Opens the game log into "log.txt" and keeps its lines.
    void OpenLog()
    {
        dbgLogOpen("log.txt");
        dbgLogEnable();
    }
    std::string LogText()
    {
        dbgLogFlush();
        return work.Read("log.txt");
    }
    // Links every entry of the demo data folder into the game folder's "data", but "test.ini"
    // and the one named skip.
    void LinkDemoData(const std::string& skip = "")
    {
        namespace fs = std::filesystem;
        const fs::path demo = BRASK_DATA_DIR;
        fs::create_directories(work.Path() / "data");
        for (const fs::directory_entry& entry : fs::directory_iterator(demo))
            if (entry.path().filename() != "test.ini" && entry.path().filename() != skip)
                fs::create_symlink(entry.path(), work.Path() / "data" / entry.path().filename());
    }
    // The records of "data/animations.bin" loaded into the animation registry, sorted.
    void LoadAnimationRecords()
    {
        Core::cBinaryStream animations;
        ASSERT_TRUE(animations.Open("data/animations.bin"));
        const int count = animations.ReadInt();
        for (int i = 0; i < count; ++i)
            Core::gAnimationManager.LoadBinaryRecord(animations);
        Core::gAnimationManager.Sort();
    }
    // Demo level 1 loaded by the map's start-up stages and every loading step, the demo data
    // linked in and the animation records loaded.
    void LoadDemoLevelOne()
    {
        LinkDemoData();
        LoadAnimationRecords();
        cMap::Init(0);
        cMap::Init(1);
        const int sections = mapBeginLevel("data/maps/1/map.ini", "data/maps/1/map.bin");
        cMap::Create();
        for (int step = 0; step < sections + 3; ++step)
            cMap::LoadStep("data/maps/1/map.ini", step);
    }
    // Links one demo data file (a path below "data/") into the game folder.
    void LinkDemoFile(const std::string& relative)
    {
        namespace fs = std::filesystem;
        const fs::path target = work.Path() / "data" / relative;
        fs::create_directories(target.parent_path());
        fs::create_symlink(fs::path(BRASK_DATA_DIR) / relative, target);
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
    // Keeps an object made outside the map for deletion at the end of the test.
    Map::cObject* Keep(Map::cObject* object)
    {
        loose.push_back(object);
        return object;
    }

    TempWorkFolder work;
    Game::cEventRegistry registry;
    std::vector<Map::cObject*> loose;
};

// A factory test drawing on the capturing recorder device, on the wide screen (1366 x 768, side
// offset 171); the map (when one stands) and the device given back at the end.
class WideCaptureTest : public FactoryTest {
protected:
    void SetUp() override
    {
        FactoryTest::SetUp();
        rdUseDrawCapture();
        ASSERT_EQ(grInit(1366, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
        gameSetScreenValues(1366, 768, 171);
    }
    void TearDown() override
    {
        if (gMap)
            cMap::Destroy();
        cMap::ReleaseFactoryAndFog();
        grDone(false);
        rdSetSystemFactory(nullptr);
        FactoryTest::TearDown();
    }

    int windowToken = 0;
};
