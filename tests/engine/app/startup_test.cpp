/*
 * Starts the engine on ini files, packs and folders written into the test's work folder, then
 * inspects what startup left behind: folders, singletons, window state, log text, lookup tables
 * and the instance lock. The ini has to be on disk before appCreateWindow or logInitLevel reads
 * it. appDone takes the services down again, so a test that starts repeatedly calls it after each
 * start. Log settings, math tables and singletons are process-wide, which is why some tests reset
 * them by hand.
 */
#include "appTestKit.h"

#include "engine/app/appFolders.h"
#include "engine/app/appGame.h"
#include "engine/app/appLog.h"
#include "engine/app/appMain.h"
#include "engine/app/appState.h"
#include "engine/app/appWindow.h"
#include "engine/base/cSingleton.h"
#include "engine/fonts/font.h"
#include "engine/base/logMessage.h"
#include "engine/config/locText.h"
#include "engine/config/settings.h"
#include "engine/config/cLocalisation.h"
#include "engine/files/cFileManager.h"
#include "engine/files/cResManager.h"
#include "engine/graphics/grMath.h"
#include "engine/base/memAlloc.h"
#include "support/zipWriter.h"
#include "platform/os/osDisplay.h"
#include "platform/os/osSingleInstance.h"
#include "platform/os/osWindow.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <iterator>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

using AppStartup = AppTest;

TEST_F(AppStartup, TemporaryFolderIsEmptiedAndTheWindowMadeHidden)
{
    WriteGameIni("[main]\nname=Demo\npath=DemoGame\nxs=320\nys=200\nx=10\ny=20\n");
    const std::string temp = CacheHome() + "/DemoGame/org.braskengine.temp";
    // Both files exist before startup so that the clean-up has something to act on; it removes
    // this one but does not descend into keep.
    work.Write("xdg-cache/DemoGame/org.braskengine.temp/old.log", "old");
    work.Write("xdg-cache/DemoGame/org.braskengine.temp/keep/inner.txt", "inner");

    ASSERT_EQ(appCreateWindow(GameOnEvent, nullptr), 0);

    EXPECT_FALSE(fs::exists(temp + "/old.log"));
    EXPECT_TRUE(fs::exists(temp + "/keep/inner.txt")) << "sub-folders stay";
    // InstanceIfExists can answer null, as the checks after appDone in a later test show, so these
    // lines prove that startup made the objects.
    EXPECT_NE(cFileManager::InstanceIfExists(), nullptr);
    EXPECT_NE(cLocalisation::InstanceIfExists(), nullptr);
    EXPECT_NE(cResManager::InstanceIfExists(), nullptr);
    EXPECT_NE(cFontManager::InstanceIfExists(), nullptr);
    EXPECT_EQ(appSingletonCount(), 4)
        << "file manager, localisation, resource properties, font manager";
    gString user;
    // The folder is wide text and the profile path is narrow, so it is converted before the two
    // are compared. The engine joins folder and file name with a backslash.
    user.AssignWide(appUserFolder());
    EXPECT_EQ(std::string(profileGetUserPath()), std::string(user.c_str()) + "\\profgame.ini");

    ASSERT_TRUE(osWindowExists());
    EXPECT_EQ(osWindowGetTitle(), "Demo");
    EXPECT_FALSE(osWindowIsVisible()) << "graphics shows it";
    int w = 0, h = 0;
    osWindowGetClientSize(w, h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    EXPECT_TRUE(appHasWindow());
    EXPECT_EQ(fakeGame().calls, std::vector<std::string>{"hook 5 0 0 en"});
}

TEST_F(AppStartup, PositionOutsideTheScreenIsCentredByTheClientSize)
{
    int screenW = 0, screenH = 0;
    ASSERT_TRUE(osGetDesktopSize(screenW, screenH));
    // A position from 0 to screen - 1 is kept: 999 stays, while 1000 becomes (1000 - 300) / 2 =
    // 350. An odd difference rounds down, 699 / 2 = 349, and a size larger than the screen gives a
    // negative start. With INT_MIN the difference is 2147484648, too big for a 32-bit int, and
    // half of it is the expected value.
    const struct {
        int position, size, screen, expected;
    } cases[] = {
        {-1, 300, 1000, 350},   {0, 300, 1000, 0},    {999, 300, 1000, 999},
        {1000, 300, 1000, 350}, {-5, 301, 1000, 349}, {-1, 1200, 1000, -100},
        {-1, INT_MIN, 1000, 1073742324}, // no overflow
    };
    for (const auto& c : cases)
        EXPECT_EQ(appCentreCoordinate(c.position, c.size, c.screen), c.expected) << c.position;

    // x=-1 lies outside the screen and is centred, while y=0 is the lowest position that is kept.
    WriteGameIni("[main]\nname=Demo\nxs=100\nys=60\nx=-1\ny=0\n");
    ASSERT_EQ(appCreateWindow(GameOnEvent, nullptr), 0);
    EXPECT_EQ(appFrame().x, (screenW - 100) / 2);
    EXPECT_EQ(appFrame().y, 0);
}

// Damaged stored sizes are held within the desktop before the window is placed.
TEST_F(AppStartup, StoredSizesAreHeldWithinTheDesktop)
{
    int screenW = 0, screenH = 0;
    ASSERT_TRUE(osGetDesktopSize(screenW, screenH));
    // The sizes are the two ends of the 32-bit range. The width is raised to 0 and the height cut
    // to the screen's, so centring gives (screenW - 0) / 2 across and (screenH - screenH) / 2 = 0
    // down.
    WriteGameIni("[main]\nname=Demo\nxs=-2147483648\nys=2147483647\nx=-1\ny=-1\n");
    ASSERT_EQ(appCreateWindow(GameOnEvent, nullptr), 0);
    EXPECT_EQ(appFrame().xs, 0);
    EXPECT_EQ(appFrame().ys, screenH);
    EXPECT_EQ(appFrame().x, screenW / 2);
    EXPECT_EQ(appFrame().y, 0);
}

TEST_F(AppStartup, EmptyNameMakesNoWindowButStartsTheServices)
{
    // log and AlwaysActive are switched on so that the checks below would notice if they were read
    // without a window.
    WriteGameIni("[main]\nname=\npath=NoWindow\nlog=1\nAlwaysActive=1\n");
    ASSERT_EQ(appCreateWindow(GameOnEvent, nullptr), 0);
    EXPECT_FALSE(osWindowExists());
    EXPECT_FALSE(appHasWindow());
    EXPECT_FALSE(appFrame().errorLog) << "window settings are not read";
    EXPECT_FALSE(appFrame().alwaysActive);
    EXPECT_TRUE(fs::is_directory(CacheHome() + "/NoWindow/org.braskengine.temp"));
    EXPECT_EQ(fakeGame().calls.size(), 1u) << "the hook still runs";

    appMessageLoop(GameUpdate);
    EXPECT_EQ(fakeGame().frames, 0) << "no title: the loop returns at once";
    // Returning early from the loop does not clear the running flag.
    EXPECT_TRUE(appIsRunning());
    appDone();
    EXPECT_EQ(appSingletonCount(), 0);
    EXPECT_EQ(cFileManager::InstanceIfExists(), nullptr);
    EXPECT_EQ(cLocalisation::InstanceIfExists(), nullptr);
    EXPECT_EQ(cResManager::InstanceIfExists(), nullptr);
    EXPECT_FALSE(fs::exists(DataHome() + "/NoWindow/profgame.ini")) << "no window settings written";
}

TEST_F(AppStartup, ConsoleLevelComesFromTheUserFoldersEngineFile)
{
    WriteGameIni("[main]\npath=DemoGame\n");
    // appCreateWindow is not called in this test, so logInitLevel has to find this folder by
    // itself from the path in game.ini.
    work.Write("xdg-data/DemoGame/BraskEngine.ini", "[BraskEngine]\nverbose=2\n");
    EXPECT_EQ(logGetLevel(), kLogLevelUnread);
    logInitLevel();
    EXPECT_EQ(logGetLevel(), 2);
    EXPECT_EQ(logMessage(2, "%s", ""), 0) << "printed (empty text)";

    // The level is an upper limit that includes itself: with 2 set, messages of level 0 and 2 pass
    // and 4 is dropped.
    testing::internal::CaptureStdout();
    logMessage(0, "zero\n");
    logMessage(2, "two\n");
    logMessage(4, "four\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "zero\ntwo\n");
}

// The debugger output reaches stderr only while game.ini's [engine] DebugOutput asks for it.
TEST_F(AppStartup, DebugOutputReachesTheConsoleOnlyWhenTheSettingAsks)
{
    const struct {
        const char* engineSection;
        const char* printed;
    } cases[] = {
        {"", ""},
        {"[engine]\nDebugOutput=0\n", ""},
        {"[engine]\nDebugOutput=1\n", "Sound fully loaded into buffer (BUFFER LOST) 7\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.engineSection);
        WriteGameIni(std::string("[main]\npath=DemoGame\n") + c.engineSection);
        // The file was just rewritten, so ini data already read is dropped and the level goes back
        // to unread; otherwise a case could be answered from the one before it.
        iniFreeAll();
        logSetLevel(kLogLevelUnread);
        logInitLevel();
        testing::internal::CaptureStderr();
        // The format has no line end, so the CR LF in the expected text has to come from
        // dbgPrintf.
        dbgPrintf("Sound fully loaded into buffer (BUFFER LOST) %d", 7);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed);
    }
}

TEST_F(AppStartup, ErrorLogIsWrittenToTheTemporaryFolderOnlyWhenEnabled)
{
    WriteGameIni("[main]\nname=Demo\npath=DemoGame\nlog=1\n");
    ASSERT_EQ(appCreateWindow(GameOnEvent, nullptr), 0);
    EXPECT_TRUE(appFrame().errorLog);
    logPrint("first %d", 1);
    const std::string text = readFileBytes(CacheHome() + "/DemoGame/org.braskengine.temp/gerr.log");
    // Two header entries, each followed by an empty line, then one time-stamped entry;
    // in the masks "9" stands for a digit.
    const auto fits = [](const std::string& part, const std::string& mask) {
        // Equal sizes keep part[i] in range in the loop below.
        if (part.size() != mask.size())
            return false;
        // isdigit accepts only unsigned char values and EOF, and a plain char may be negative,
        // hence the cast.
        for (size_t i = 0; i < mask.size(); ++i)
            if (mask[i] == '9' ? !std::isdigit(static_cast<unsigned char>(part[i]))
                               : part[i] != mask[i])
                return false;
        return true;
    };
    const std::string started = "------------------- Session started -------------------\r\n\r\n";
    const std::string compiled = "------------------- Compilation date: ";
    // This ASSERT and the one on dateEnd protect the substr calls, which throw when the start lies
    // past the end of the text.
    ASSERT_EQ(text.compare(0, started.size() + compiled.size(), started + compiled), 0) << text;
    const std::string rest = text.substr(started.size() + compiled.size());
    const size_t dateEnd = rest.find(" -------------------\r\n\r\n");
    ASSERT_NE(dateEnd, std::string::npos) << text;
    const std::string build = rest.substr(0, dateEnd); // "Mmm dd yyyy time: hh:mm:ss"
    // The date takes 11 characters, " time: " takes 7 and the clock 8, which makes 26.
    EXPECT_EQ(build.size(), 26u) << build;
    // The mask starts after month and day, because a one-digit day may be padded with a space, as
    // __DATE__ does, and would not match a digit.
    EXPECT_TRUE(fits(build.substr(6), " 9999 time: 99:99:99")) << build;
    // 24 is the length of the closing text searched for above: a space, 19 dashes and two CR LF
    // pairs.
    EXPECT_TRUE(fits(rest.substr(dateEnd + 24), "99-99-9999 99:99:99 -> first 1\r\n")) << text;
}

// A new path takes the next message even while the old file is open.
TEST_F(AppStartup, ANewErrorLogPathTakesTheNextMessage)
{
    const std::string first = (work.Path() / "first.log").string();
    const std::string second = (work.Path() / "second.log").string();
    logSetErrorLog(true, first.c_str());
    logPrint("to the first");
    logSetErrorLog(true, second.c_str());
    logPrint("to the second");
    // The log setting outlives this test, so it is switched off before the test ends.
    logSetErrorLog(false, second.c_str());
    // The file holds more than the message, such as its time stamp, so the text is searched for
    // and not compared whole.
    EXPECT_NE(readFileBytes(first).find("to the first"), std::string::npos);
    EXPECT_EQ(readFileBytes(first).find("to the second"), std::string::npos);
    EXPECT_NE(readFileBytes(second).find("to the second"), std::string::npos);
}

TEST_F(AppStartup, NoErrorLogWithoutTheKey)
{
    WriteGameIni("[main]\nname=Demo\npath=DemoGame\n");
    ASSERT_EQ(appCreateWindow(GameOnEvent, nullptr), 0);
    logPrint("dropped");
    EXPECT_FALSE(fs::exists(CacheHome() + "/DemoGame/org.braskengine.temp/gerr.log"));
}

TEST_F(AppStartup, SettingsOfTheEngineSection)
{
    // ShowFPS is set only here and still takes effect, so the per-user file overrides single keys
    // and does not replace game.ini as a whole.
    WriteGameIni("[main]\nname=Demo\n[engine]\nSimulateMultitouch=2\nShowFPS=1\n");
    // With no path in [main], the user folder takes its name from the name key, here Demo.
    work.Write("xdg-data/Demo/profgame.ini", "[engine]\nSimulateMultitouch=1\n");
    ASSERT_EQ(appCreateWindow(GameOnEvent, nullptr), 0);
    EXPECT_EQ(appFrame().touchMode, 1) << "the per-user file wins";
    EXPECT_TRUE(appFrame().showFps);
}

// The text of data/which.txt as the file manager serves it ("" when it is not found).
std::string whichText()
{
    void* bytes = nullptr;
    // On success the buffer belongs to the caller, who copies it and releases it with memFree. A
    // size of 0 or less counts as not found, and then nothing is freed.
    const int size = cFileManager::Instance()->ReadWholeFile("data/which.txt", &bytes);
    // The size is passed along so that the copy does not depend on a terminating zero.
    const std::string text = size > 0 ? std::string(static_cast<char*>(bytes), size) : "";
    if (size > 0)
        memFree(bytes);
    return text;
}

TEST_F(AppStartup, TheResourcePackIsDataZipUnlessNamedAndOnlyWhenUsed)
{
    // Both packs hold the same inner path with different text, so the text read tells which pack
    // was opened.
    work.Write("data.zip", makeZip({{"data/which.txt", "default pack"}}));
    work.Write("packs/other.zip", makeZip({{"data/which.txt", "named pack"}}));
    // Naming a file is not enough without use=1, and an empty file value counts as no name at all.
    const struct {
        const char* section;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"[resource_pack]\nuse=0\nfile=packs/other.zip\n", ""},
        {"[resource_pack]\nuse=1\n", "default pack"},
        {"[resource_pack]\nuse=1\nfile=\n", "default pack"},
        {"[resource_pack]\nuse=1\nfile=packs/other.zip\n", "named pack"},
    };
    for (const auto& c : cases) {
        WriteGameIni(std::string("[main]\nname=\n") + c.section);
        ASSERT_EQ(appCreateWindow(GameOnEvent, nullptr), 0);
        EXPECT_EQ(whichText(), c.expected) << c.section;
        // The services of this pass end here, so the next one opens its pack by its own ini.
        appDone();
    }
}

TEST_F(AppStartup, SineAndCosineTablesAreFilled)
{
    // An earlier start in the same process may have filled these global tables, so they are
    // cleared to show that this start fills them.
    std::fill(std::begin(gMathSin), std::end(gMathSin), 0);
    std::fill(std::begin(gMathCos), std::end(gMathCos), 0);
    WriteGameIni("[main]\nname=\n");
    ASSERT_EQ(appCreateWindow(GameOnEvent, nullptr), 0);
    // A full turn has 1024 steps and 4096 stands for 1.0, so index 256 is the sine's peak and
    // index 512, half a turn, gives a cosine of -1.
    EXPECT_EQ(gMathSin[256], 4096) << "a quarter turn";
    EXPECT_EQ(gMathCos[0], 4096);
    EXPECT_EQ(gMathCos[512], -4096);
}

// True while some process holds the lock file of the identifier.
bool lockHeld(const std::string& identifier)
{
    // An flock lock belongs to the open file and not to the process, so this separate open
    // conflicts even with a lock held by the test process itself.
    const int fd = open(osSingleInstanceLockPath(identifier).c_str(), O_RDWR | O_CLOEXEC);
    // A lock file that cannot be opened, for example because it does not exist, counts as not
    // held.
    if (fd < 0)
        return false;
    // LOCK_NB makes flock fail at once instead of waiting for the holder.
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    // Closing also drops the lock if the probe itself got it, so the check leaves nothing locked.
    close(fd);
    return held;
}

TEST_F(AppStartup, SingleInstanceIsHeldUntilDone)
{
    // With a null or empty identifier the answer is false. The third call gives false too, meaning
    // that no other instance was found, but it also takes the lock.
    EXPECT_FALSE(appCheckSingleInstance(nullptr));
    EXPECT_FALSE(appCheckSingleInstance(""));
    EXPECT_FALSE(appCheckSingleInstance("{app-test}"));
    EXPECT_TRUE(lockHeld("{app-test}"));
    WriteGameIni("[main]\n");
    appCreateWindow(GameOnEvent, nullptr);
    appDone();
    EXPECT_FALSE(lockHeld("{app-test}")) << "released by appDone";
}

} // namespace
