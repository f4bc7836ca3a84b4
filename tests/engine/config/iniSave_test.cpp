#include "engine/base/cSingleton.h"
#include "engine/base/logMessage.h"
#include "engine/config/gIni.h"
#include "engine/config/iniApi.h"
#include "iniTestSupport.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

class IniSaveTest : public ::testing::Test {
protected:
    void SetUp() override { captureBoxes(); }
    void TearDown() override
    {
        iniFreeAll();
        osSetMessageBoxHook(nullptr);
        logSetLevel(kLogLevelUnread);
        appDestroySingletons();
    }

    TempWorkFolder folder;
};

TEST_F(IniSaveTest, SavedBytesAreUtf8WithMarkAndCrLf)
{
    const std::string fixture = std::string(BRASK_FIXTURES) + "/ini/model-utf16le.ini";
    folder.Write("data/m.ini", readFileBytes(fixture));
    gINI ini("data/m.ini");
    const std::string expected =
        "\xEF\xBB\xBF"
        "[braskengine_default_section]\r\n"
        "title=Привет\r\n"
        "[Main]\r\n"
        "X=11\r\n"
        "Name=Мир\r\n"
        "y=20\r\n"
        "[Второй]\r\n"
        "empty=\r\n"
        "quote=\"abc\"\r\n"
        "note=a;b\r\n";
    EXPECT_EQ(ini.Save(false), 0);   // not dirty
    EXPECT_EQ(ini.Save(true), static_cast<int>(expected.size()));
    EXPECT_EQ(folder.Read("data/m.ini"), expected);

    gINI again("data/m.ini");   // what was written reads back as the same model
    EXPECT_EQ(dumpModel(again), dumpModel(ini));
}

TEST_F(IniSaveTest, DefaultSectionIsWrittenUnderItsName)
{
    folder.Write("one.ini", "\xEF\xBB\xBFkey value");
    gINI ini("one.ini");
    ini.SetDirty();
    const std::string expected = "\xEF\xBB\xBF[braskengine_default_section]\r\nkey=value\r\n";
    EXPECT_EQ(ini.Save(false), static_cast<int>(expected.size()));
    EXPECT_EQ(folder.Read("one.ini"), expected);
    EXPECT_FALSE(ini.IsDirty());
}

TEST_F(IniSaveTest, FailedOpenWritesNothingAndStaysDirty)
{
    gINI ini("no/such/folder/x.ini");
    ini.AddSection("s")->SetKey(new gIniKey("k", "v"));
    ini.SetDirty();
    EXPECT_EQ(ini.Save(true), 0);
    EXPECT_TRUE(ini.IsDirty());
}

// A damaged file is not refused for good: its first save keeps it beside the file (here, with an
// earlier damaged copy as "<file>.damaged", as "<file>.damaged.1"), writes one line to the error
// log and to standard error, and saves what was read; the saves after it go on as usual. Stray
// text (keys before any header, a zero byte) is damage only in a per-user file, whose copy alone
// keeps that text.
TEST_F(IniSaveTest, ADamagedFileIsKeptAsideOnceThenSavedAsUsual)
{
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        const char* what;
        std::string bytes;
        bool userFile;
        bool damaged;
        std::string saved;     // after x=5 is set in [main] and saved
        const char* logged;    // the damage named in the line
    } cases[] = {
        {"cut header", mark + "[main]\r\nx=1\r\n[Bob_Hard", false, true,
         mark + "[main]\r\nx=5\r\n", "section header [Bob_Hard"},
        {"header with a blank", mark + "[main]\r\nx=1\r\n[bad name]\r\ny=2\r\n[tail]\r\nz=3\r\n", true,
         true, mark + "[main]\r\nx=5\r\n", "section header [bad)"},
        {"keys before any header", "\x93\xF1q w\x01\r\n[main]\r\nx=1\r\n", true, true,
         mark + "[main]\r\nx=5\r\n", "text outside any section"},
        {"a zero byte", mark + "[main]\r\nx=1\r\nk=a" + std::string(1, '\0') + "b\r\n", true, true,
         mark + "[main]\r\nx=5\r\nk=a\r\n", "text outside any section"},
        {"keys before any header, not a per-user file", "k=v\r\n[main]\r\nx=1\r\n", false,
         false, mark + "[braskengine_default_section]\r\nk=v\r\n[main]\r\nx=5\r\n", nullptr},
        {"whole per-user file", mark + "[main]\r\nx=1\r\n", true, false,
         mark + "[main]\r\nx=5\r\n", nullptr},
    };
    const std::string errorLog = (folder.Path() / "gerr.log").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The per-user mark outlives the cache: a file of each kind.
        const std::string file = c.userFile ? "user/u.ini" : "user/p.ini";
        const std::string older = file + ".damaged";
        const std::string copy = file + ".damaged.1";
        folder.Write(older, "an older damaged copy");
        folder.Write(file, c.bytes);
        iniFreeAll();
        if (c.userFile)
            iniMarkUserFile(file.c_str());
        logSetErrorLog(true, errorLog.c_str());
        testing::internal::CaptureStderr();
        EXPECT_EQ(iniGetInt(file.c_str(), "main", "x", 0), 1);
        EXPECT_EQ(iniFindFile(file.c_str())->IsDamaged(), c.damaged);
        EXPECT_GT(iniSetInt(file.c_str(), "main", "x", 5, true), 0);
        const std::string said = testing::internal::GetCapturedStderr();
        logSetErrorLog(false, "");
        EXPECT_EQ(folder.Read(file), c.saved);
        EXPECT_FALSE(iniFindFile(file.c_str())->IsDirty());
        const std::string logged = folder.Read("gerr.log");
        if (c.damaged) {
            EXPECT_EQ(folder.Read(copy), c.bytes);
            EXPECT_EQ(folder.Read(older), "an older damaged copy") << "kept beside this copy";
            const std::string line = file + " is damaged (";
            EXPECT_NE(logged.find(line), std::string::npos) << logged;
            EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
            EXPECT_NE(logged.find("kept as " + copy), std::string::npos) << logged;
            EXPECT_EQ(logged.find(line), logged.rfind(line)) << "one line";
            EXPECT_NE(said.find(line), std::string::npos) << said;
        } else {
            EXPECT_EQ(folder.Read(older), "an older damaged copy");
            EXPECT_FALSE(folder.Exists(copy));
            EXPECT_EQ(logged.find("damaged"), std::string::npos) << logged;
        }
        // Later saves go on as usual, with no second copy.
        folder.Remove(copy);
        EXPECT_GT(iniSetInt(file.c_str(), "main", "x", 6, true), 0);
        EXPECT_FALSE(folder.Exists(copy));
        iniFreeAll();
        EXPECT_EQ(iniGetInt(file.c_str(), "main", "x", 0), 6);
        EXPECT_FALSE(iniFindFile(file.c_str())->IsDamaged());
        folder.Remove("gerr.log");
    }
}

// Where a damaged file's copy goes, by the copies kept before: the first free of "<file>.damaged",
// ".damaged.1" to ".damaged.4", so an earlier copy that differs is never replaced; a copy of the
// same bytes is not written again; with all five taken the oldest is dropped, the others move
// down one and the copy is ".damaged.4". The one line names the copy.
TEST_F(IniSaveTest, ADamagedFilesCopyNeverReplacesAnEarlierCopyThatDiffers)
{
    const std::string file = "user/p.ini";
    const std::string damaged = "\xEF\xBB\xBF[main]\r\nx=1\r\n[Bob_Hard";
    const std::string slots[] = {".damaged", ".damaged.1", ".damaged.2", ".damaged.3",
                                 ".damaged.4", ".damaged.5"};
    const struct {
        const char* what;
        std::vector<std::string> before;   // the copies in slot order before the save ("": none)
        std::vector<std::string> after;    // and after it
        std::string logged;                // how the line names the copy
    } cases[] = {
        {"no copy", {}, {damaged}, "kept as user/p.ini.damaged, "},
        {"an earlier copy", {"a"}, {"a", damaged}, "kept as user/p.ini.damaged.1, "},
        {"a free slot between copies", {"a", "", "c"}, {"a", damaged, "c"},
         "kept as user/p.ini.damaged.1, "},
        {"the same bytes kept", {"a", damaged, "c"}, {"a", damaged, "c"},
         "already kept as user/p.ini.damaged.1, "},
        {"four copies kept", {"a", "b", "c", "d"}, {"a", "b", "c", "d", damaged},
         "kept as user/p.ini.damaged.4, "},
        {"all five taken", {"a", "b", "c", "d", "e"}, {"b", "c", "d", "e", damaged},
         "kept as user/p.ini.damaged.4 (the oldest copy dropped), "},
    };
    const std::string errorLog = (folder.Path() / "gerr.log").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& slot : slots)
            folder.Remove(file + slot);
        for (size_t k = 0; k < c.before.size(); ++k)
            if (!c.before[k].empty())
                folder.Write(file + slots[k], c.before[k]);
        folder.Write(file, damaged);
        iniFreeAll();
        logSetErrorLog(true, errorLog.c_str());
        testing::internal::CaptureStderr();
        EXPECT_GT(iniSetInt(file.c_str(), "main", "x", 5, true), 0);
        testing::internal::GetCapturedStderr();
        logSetErrorLog(false, "");
        EXPECT_EQ(folder.Read(file), "\xEF\xBB\xBF[main]\r\nx=5\r\n");
        for (size_t k = 0; k < std::size(slots); ++k) {
            SCOPED_TRACE(slots[k]);
            const std::string kept = k < c.after.size() ? c.after[k] : "";
            EXPECT_EQ(folder.Exists(file + slots[k]), !kept.empty());
            if (!kept.empty()) {
                EXPECT_EQ(folder.Read(file + slots[k]), kept);
            }
        }
        const std::string logged = folder.Read("gerr.log");
        const std::string line = "user/p.ini is damaged (";
        EXPECT_EQ(logged.find(line), logged.rfind(line)) << "one line: " << logged;
        EXPECT_NE(logged.find(line), std::string::npos) << logged;
        EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        folder.Remove("gerr.log");
    }
}

// Without its copy a damaged file is not saved over: the save fails, is logged, and the file
// stays as it was until the copy can be written.
TEST_F(IniSaveTest, ADamagedFileWhoseCopyCannotBeWrittenIsNotSavedOver)
{
    const std::string original = "\xEF\xBB\xBF[main]\r\nx=1\r\n[Bob_Ha";
    folder.Write("user/p.ini", original);
    std::filesystem::create_directories(folder.Path() / "user/p.ini.damaged.tmp");   // blocks the copy
    testing::internal::CaptureStderr();
    EXPECT_EQ(iniSetInt("user/p.ini", "main", "x", 5, true), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(folder.Read("user/p.ini"), original);
    EXPECT_TRUE(iniFindFile("user/p.ini")->IsDirty());
    EXPECT_NE(said.find("user/p.ini not saved: it is damaged and its copy was not kept"),
              std::string::npos) << said;
    std::filesystem::remove(folder.Path() / "user/p.ini.damaged.tmp");
    EXPECT_GT(iniSave("user/p.ini"), 0);
    EXPECT_EQ(folder.Read("user/p.ini.damaged"), original);
    EXPECT_EQ(folder.Read("user/p.ini"), "\xEF\xBB\xBF[main]\r\nx=5\r\n");
}

TEST_F(IniSaveTest, WriterReportsNamesItsReaderWouldRefuse)
{
    logSetLevel(0);
    testing::internal::CaptureStdout();
    EXPECT_GT(iniSetString("w.ini", "good", "k", "v", true), 0);
    const std::string quiet = testing::internal::GetCapturedStdout();
    EXPECT_EQ(quiet.find("will not read back"), std::string::npos) << quiet;

    const char* const refused[] = {"my section", "a=b", "a]b", "tab\there"};
    for (const char* name : refused) {
        testing::internal::CaptureStdout();
        iniSetString("w.ini", name, "k", "v", true);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(std::string("section name [") + name + "] in w.ini will not read back"),
                  std::string::npos) << log;
        iniDeleteSection("w.ini", name);
    }
    testing::internal::CaptureStdout();
    iniSetString("w.ini", "good", "[x", "1", true);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("key name ([x) of [good]"), std::string::npos);
}

} // namespace
