// A message that names a file names it as the system writes it: a failed load given a path in
// the engine's own form (backslash separators) names the real path, with no backslash, wherever
// the message goes (standard output, standard error, the error log, a message box). The loads:
// the INI reader (a missing file, one without a signature), a sprite, a font, the resource pack,
// a particle file, and the console level's file in the user folder at a start.
#include "core/fx/fxRegistry.h"
#include "engine/app/appFolders.h"
#include "engine/app/appLog.h"
#include "engine/base/cSingleton.h"
#include "engine/base/logMessage.h"
#include "engine/config/iniApi.h"
#include "engine/files/cFileManager.h"
#include "engine/files/filePath.h"
#include "engine/fonts/font.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grSprite.h"
#include "platform/os/osMessageBox.h"
#include "support/rdPixelless.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct sLoadCase {
    const char* what;
    const char* file; // in the test's folder "files"
    std::function<void(const char* enginePath)> load;
    bool exists = false; // the file is written first (empty of keys, no signature)
};

class PathMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        osSetMessageBoxHook([this](const std::string& text, const std::string& caption, unsigned) {
            boxes += caption + ": " + text + "\n";
            return 1;
        });
        keptLevel = logGetLevel();
        logSetLevel(5);
        dbgSetOutput(true);
        logSetErrorLog(true, (work.Path() / "gerr.log").c_str());
    }
    void TearDown() override
    {
        logSetErrorLog(false, "");
        dbgSetOutput(false);
        logSetLevel(keptLevel);
        iniFreeAll();
        appDestroySingletons();
        osSetMessageBoxHook({});
    }
    // Everything the action says, wherever it goes.
    std::string Said(const std::function<void()>& action)
    {
        boxes.clear();
        const std::string logBefore = work.Read("gerr.log");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        action();
        std::string said = testing::internal::GetCapturedStdout();
        said += testing::internal::GetCapturedStderr();
        said += work.Read("gerr.log").substr(logBefore.size());
        return said + boxes;
    }

    TempWorkFolder work;
    std::string boxes;
    int keptLevel = 0;
};

TEST_F(PathMessages, AFailedLoadNamesTheRealPath)
{
    rdUsePixellessDevice();
    int token = 0;
    ASSERT_EQ(grInit(1024, 768, 32, 0, 0, &token), GR_INIT_OK);
    const sLoadCase cases[] = {
        {"a missing INI file", "settings.ini",
         [](const char* path) { iniGetInt(path, "Main", "key", 0); }},
        {"an INI file without a signature", "plain.ini",
         [](const char* path) { iniGetInt(path, "Main", "key", 0); }, true},
        {"a missing sprite", "picture.png", [](const char* path) { grLoadSprite(path); }},
        {"a missing font", "letters.fxml", [](const char* path) { fontLoad(path); }},
        {"a missing resource pack", "data.zip",
         [](const char* path) { cFileManager::Instance()->InitResourcePack(path, 0, 0); }},
        {"a missing particle file", "sparks.ptc",
         [](const char* path) {
             FxManager::AddParticleDesc("Sparks", path);
             FxManager::GetParticleFile("Sparks");
         }},
    };
    for (const sLoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path real = work.Path() / "files" / c.file;
        if (c.exists)
            work.Write(std::string("files/") + c.file, "key=1\n");
        const std::string enginePath = fsToEngineSeparators(real.c_str()).c_str();
        ASSERT_NE(enginePath.find('\\'), std::string::npos);
        const std::string said = Said([&] { c.load(enginePath.c_str()); });
        EXPECT_NE(said.find(real.string()), std::string::npos) << said;
        EXPECT_EQ(said.find('\\'), std::string::npos) << said;
    }
    FxManager::ResetPyroEffects();
    grDone(false);
    rdSetSystemFactory(nullptr);
}

// At a start the console level is read from the user folder, where a new player has no file:
// "Cannot load ini from file (...)" names that folder as the system writes it.
TEST_F(PathMessages, TheConsoleLevelsFileInTheUserFolder)
{
    const char* kept = std::getenv("XDG_DATA_HOME");
    const std::string keptHome = kept ? kept : "";
    setenv("XDG_DATA_HOME", (work.Path() / "home").c_str(), 1);
    work.Write("game.ini", "[main]\npath=DemoGame\n");
    appForgetFolders();
    logSetLevel(kLogLevelUnread);
    const std::string said = Said([] { logInitLevel(); });
    const std::string real = (work.Path() / "home" / "DemoGame" / "BraskEngine.ini").string();
    EXPECT_NE(said.find("(" + real + ")"), std::string::npos) << said;
    EXPECT_EQ(said.find('\\'), std::string::npos) << said;
    appForgetFolders();
    if (kept)
        setenv("XDG_DATA_HOME", keptHome.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
