#include "engine/base/cSingleton.h"
#include "engine/base/logMessage.h"
#include "engine/config/gIni.h"
#include "engine/config/iniApi.h"
#include "iniTestSupport.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <string>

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

TEST_F(IniSaveTest, FileWhoseReadingStoppedIsNeverSavedOver)
{
    const std::string original = "\xEF\xBB\xBF[main]\r\nx=1\r\n[bad name]\r\ny=2\r\n[tail]\r\nz=3\r\n";
    folder.Write("cut.ini", original);
    logSetLevel(0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(iniGetInt("cut.ini", "main", "x", 0), 1);
    EXPECT_EQ(iniGetInt("cut.ini", "tail", "z", 0), 0);   // not read: after the bad header
    EXPECT_EQ(iniSetInt("cut.ini", "main", "x", 5, true), 0);
    EXPECT_EQ(iniSave("cut.ini"), 0);
    iniDeleteSection("cut.ini", "main");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(folder.Read("cut.ini"), original);
    EXPECT_NE(log.find("cut.ini not saved"), std::string::npos) << log;
    EXPECT_TRUE(iniFindFile("cut.ini")->IsDirty());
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
