/*
 * Runs the file manager and the free file functions on real files in a temporary work folder and,
 * for the mounted-pack cases, on an in-memory pack. The tests compare the path a name resolves to,
 * the bytes read and the results of opening, writing and deleting. The file manager is a singleton
 * that keeps its search folders and pack between calls, so the fixture destroys it after each
 * test. The language is shared state as well and is set to English before each test.
 */
#include "engine/base/cSingleton.h"
#include "engine/base/memAlloc.h"
#include "engine/config/locText.h"
#include "engine/files/cFileBase.h"
#include "engine/files/cFileManager.h"
#include "engine/files/fakePack.h"
#include "engine/files/fileApi.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FileManagerTest : public ::testing::Test {
protected:
    void SetUp() override { locSetLanguage("en"); }
    // TearDown runs before the fixture's members are destroyed, so the file manager goes before
    // the work folder does.
    void TearDown() override { appDestroySingletons(); }

    cFileManager* Files() { return cFileManager::Instance(); }
    // The path is copied within the statement, so the caller does not depend on how long
    // FindFile's result lives.
    std::string Find(const char* name) { return Files()->FindFile(name).c_str(); }

    // The buffer from fileReadAll belongs to the caller and goes back through memFree. When
    // nothing is read it stays null, and the string is then built with length 0. An embedded zero
    // byte survives because the length is passed explicitly.
    std::string ReadAll(const char* name, int* size = nullptr)
    {
        void* buffer = nullptr;
        const int n = fileReadAll(name, &buffer);
        if (size)
            *size = n;
        std::string bytes(static_cast<const char*>(buffer), buffer ? static_cast<size_t>(n) : 0);
        memFree(buffer);
        return bytes;
    }

    TempWorkFolder folder;
};

TEST_F(FileManagerTest, ProbesLocalisedFolderBeforeEachFolder)
{
    locSetLanguage("ru");
    // An added folder is searched before the game folder, which stays in the list.
    Files()->AddSearchFolder("mods");
    const char* const order[] = {
        "mods/data/_localization/ru/data/a.ini",
        "mods/data/a.ini",
        "data/_localization/ru/data/a.ini",
        "data/a.ini",
    };
    // The localised folder is put in front of the whole relative name, which already starts with
    // "data", so "data" appears twice in those paths. The mixed-case name asked for comes back in
    // lower case.
    const char* const expected[] = {
        ".\\mods\\data\\_localization\\ru\\data\\a.ini",
        ".\\mods\\data\\a.ini",
        ".\\data\\_localization\\ru\\data\\a.ini",
        ".\\data\\a.ini",
    };
    for (const char* file : order)
        folder.Write(file, "x");
    // All four files exist at the start, and each pass removes the one just found, so the next in
    // the order has to win: i = 0 finds the localised copy in mods, i = 3 the plain one in data.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Find("Data/A.INI"), expected[i]) << "with " << order[i] << " present";
        folder.Remove(order[i]);
    }
    EXPECT_EQ(Find("Data/A.INI"), "");

    // After the reset mods is no longer searched, so a file that exists only there is not found.
    Files()->ResetSearchFolders();
    folder.Write("mods/data/a.ini", "x");
    EXPECT_EQ(Find("data/a.ini"), "");
}

TEST_F(FileManagerTest, LanguageChangeSeenOnNextLookup)
{
    folder.Write("data/_localization/ru/data/b.ini", "ru");
    folder.Write("data/_localization/de/data/b.ini", "de");
    folder.Write("data/b.ini", "plain");
    locSetLanguage("ru");
    EXPECT_EQ(Find("data/b.ini"), ".\\data\\_localization\\ru\\data\\b.ini");
    // The language code is lower-cased for the folder name: "DE" finds the "de" folder. The same
    // name now gives another path, so an earlier result must not be reused after a language
    // change.
    locSetLanguage("DE");
    EXPECT_EQ(Find("data/b.ini"), ".\\data\\_localization\\de\\data\\b.ini");
    EXPECT_EQ(ReadAll("data/b.ini"), "de");
    // There is no "fr" folder, so the lookup falls back to the unlocalised file.
    locSetLanguage("fr");
    EXPECT_EQ(ReadAll("data/b.ini"), "plain");
}

TEST_F(FileManagerTest, AbsoluteNamesAreNeitherProbedNorLowerCased)
{
    folder.Write("data/a.ini", "x");
    // An absolute name comes back unchanged even if no such file exists, so a non-empty result is
    // no proof of existence; fileExists is.
    EXPECT_EQ(Find("/no/such/Folder/X.ini"), "/no/such/Folder/X.ini");
    EXPECT_FALSE(fileExists("/no/such/Folder/X.ini"));
    EXPECT_TRUE(fileExists("./data/a.ini"));
    EXPECT_TRUE(fileExists(".\\data\\a.ini"));
    // A name starting with "./" counts as absolute and keeps its case, so it misses the lower-case
    // file on a case-sensitive disk. The relative "DATA\A.INI" below is lower-cased first and
    // finds it.
    EXPECT_EQ(Find("./Data/A.ini"), "./Data/A.ini");
    EXPECT_FALSE(fileExists("./Data/A.ini"));
    EXPECT_TRUE(fileExists("DATA\\A.INI"));
    const std::string absolute = (folder.Path() / "data" / "a.ini").string();
    EXPECT_TRUE(fileExists(absolute.c_str()));
    EXPECT_FALSE(fileExists("data"));   // a folder is not a file
    // POSIX systems let fopen open a directory for reading, so a folder has to be refused
    // explicitly.
    EXPECT_EQ(fileOpen("./data", 1), nullptr);
    EXPECT_EQ(fileOpen("./data", 3), nullptr);
    void* buffer = nullptr;
    EXPECT_EQ(fileReadAll("./data", &buffer), 0);
    EXPECT_EQ(buffer, nullptr);
}

TEST_F(FileManagerTest, RegisteredForOrderedDestruction)
{
    cFileManager* files = Files();
    EXPECT_EQ(Files(), files);
    // Asking for the instance twice registers it once.
    EXPECT_EQ(appSingletonCount(), 1);
    appDestroySingletons();
    // InstanceIfExists only looks; Instance would create a new file manager here and raise the
    // count again.
    EXPECT_EQ(cFileManager::InstanceIfExists(), nullptr);
    EXPECT_EQ(appSingletonCount(), 0);
}

TEST_F(FileManagerTest, ThreeOpenModes)
{
    folder.Write("data/m.txt", "hello");

    // Mode 1: resolved along the search folders, read only.
    cFileBase* file = fileOpen("Data/M.txt", 1);
    ASSERT_NE(file, nullptr);
    // Zero-filled, so the 5 bytes read are followed by a terminator for the string comparison.
    char text[8] = {};
    EXPECT_EQ(fileRead(file, text, 8), 5);
    EXPECT_STREQ(text, "hello");
    EXPECT_EQ(fileWrite(file, "x", 1), 0);
    fileClose(file);
    EXPECT_EQ(fileOpen("data/missing.txt", 1), nullptr);

    // Mode 3: the name as given; an existing file, read and write, nothing emptied.
    EXPECT_EQ(fileOpen("Data/M.txt", 3), nullptr);
    EXPECT_EQ(fileOpen("data/missing.txt", 3), nullptr);
    file = fileOpen("data/m.txt", 3);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(fileSize(file), 5);
    // The position starts at 0, so one byte overwrites the "h" and the other four stay.
    EXPECT_EQ(fileWrite(file, "J", 1), 1);
    fileClose(file);
    EXPECT_EQ(folder.Read("data/m.txt"), "Jello");

    // Mode 2: the name as given (not lower-cased), created or emptied.
    file = fileOpen("data/m.txt", 2);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(fileSize(file), 0);
    EXPECT_EQ(fileWrite(file, "ab", 2), 2);
    EXPECT_EQ(fileClose(file), 1);
    EXPECT_EQ(folder.Read("data/m.txt"), "ab");
    file = fileOpen("New.TXT", 2);
    ASSERT_NE(file, nullptr);
    fileClose(file);
    EXPECT_TRUE(folder.Exists("New.TXT"));
    // Mode 2 creates the file but not the folders leading to it.
    EXPECT_EQ(fileOpen("no/such/folder/x.txt", 2), nullptr);
}

TEST_F(FileManagerTest, ReadAllOfEmptyAndMissingFiles)
{
    folder.Write("data/empty.ini", "");
    // The explicit length keeps the zero byte; built from the literal alone, the string would end
    // after "a".
    folder.Write("data/full.ini", std::string("a\0b", 3));
    // A marker address that is never read through. It shows that a result of 0 leaves the caller's
    // pointer alone, which a null start value could not tell from being set to null.
    void* untouched = reinterpret_cast<void*>(0x1234);
    void* buffer = untouched;
    EXPECT_EQ(fileReadAll("data/empty.ini", &buffer), 0);
    EXPECT_EQ(buffer, untouched);
    EXPECT_EQ(fileReadAll("data/missing.ini", &buffer), 0);
    EXPECT_EQ(fileReadAll("", &buffer), 0);
    EXPECT_EQ(buffer, untouched);
    int size = 0;
    EXPECT_EQ(ReadAll("data/full.ini", &size), std::string("a\0b", 3));
    EXPECT_EQ(size, 3);
}

TEST_F(FileManagerTest, WholeFileWriteAndSize)
{
    EXPECT_EQ(Files()->WriteWholeFile("out.bin", "12345", 5), 5);
    EXPECT_EQ(folder.Read("out.bin"), "12345");
    // The lookup lower-cases the name, so "OUT.BIN" finds out.bin.
    EXPECT_EQ(Files()->FindAndGetSize("OUT.BIN"), 5);
    EXPECT_EQ(Files()->FindAndGetSize("missing.bin"), 0);
    EXPECT_EQ(Files()->WriteWholeFile("", "1", 1), 0);
    EXPECT_TRUE(Files()->Delete(".\\out.bin"));
    EXPECT_FALSE(Files()->Delete(".\\out.bin"));
}

TEST_F(FileManagerTest, FontPrefersFxmlInTheSameFolder)
{
    folder.Write("data/fonts/both.fxml", "x");
    folder.Write("data/fonts/both.fh", "x");
    folder.Write("data/fonts/old.fh", "x");
    // The extension passed in does not matter: it is replaced by fxml first and by fh if that file
    // is missing.
    cFontPath font = Files()->FindFont("Data/Fonts/Both.png");
    EXPECT_STREQ(font.path.c_str(), ".\\data\\fonts\\both.fxml");
    EXPECT_TRUE(font.isFxml);
    font = Files()->FindFont("data/fonts/old.fxml");
    EXPECT_STREQ(font.path.c_str(), ".\\data\\fonts\\old.fh");
    EXPECT_FALSE(font.isFxml);
    font = Files()->FindFont("data/fonts/none.fxml");
    EXPECT_STREQ(font.path.c_str(), "");
    EXPECT_FALSE(font.isFxml);

    // An earlier folder wins over both forms in a later one.
    locSetLanguage("ru");
    // This folder has only the fh form, yet it beats the fxml in the plain folder: both forms are
    // tried in one folder before the next is searched.
    folder.Write("data/_localization/ru/data/fonts/both.fh", "x");
    font = Files()->FindFont("data/fonts/both.fxml");
    EXPECT_STREQ(font.path.c_str(), ".\\data\\_localization\\ru\\data\\fonts\\both.fh");
    EXPECT_FALSE(font.isFxml);

    // Absolute names: the fxml form when it exists, else the fh form unchecked.
    font = Files()->FindFont("./data/fonts/both.png");
    EXPECT_STREQ(font.path.c_str(), "./data/fonts/both.fxml");
    EXPECT_TRUE(font.isFxml);
    font = Files()->FindFont("./data/fonts/gone.png");
    EXPECT_STREQ(font.path.c_str(), "./data/fonts/gone.fh");
    EXPECT_FALSE(font.isFxml);
}

TEST_F(FileManagerTest, MountedPackAnswersFirstUnderTheGameFolder)
{
    folder.Write("data/p.ini", "disk");
    folder.Write("data/d.ini", "disk only");
    auto* pack = new FakePack;
    // Pack names are relative to the game folder, without the leading ".\".
    pack->Add("data\\p.ini", "pack");
    Files()->SetPackReader(pack);
    EXPECT_EQ(ReadAll("data/p.ini"), "disk");   // not mounted yet

    // No data.zip exists in the work folder; the fake reader accepts the call, and from here on
    // its entries come before the disk.
    ASSERT_TRUE(Files()->InitResourcePack("data.zip", 0, 0));
    EXPECT_EQ(ReadAll("data/p.ini"), "pack");
    EXPECT_EQ(Files()->FindAndGetSize("data/p.ini"), 4);
    EXPECT_EQ(ReadAll("data/d.ini"), "disk only");
    EXPECT_EQ(Files()->FindAndGetSize("data/d.ini"), 9);
    // While a pack is mounted, nothing under ".\" can be deleted, not even a file that is only on
    // the disk.
    EXPECT_FALSE(Files()->Delete(".\\data\\d.ini"));
    EXPECT_TRUE(folder.Exists("data/d.ini"));

    // With the disk copy gone, only the pack can answer for this name.
    folder.Remove("data/p.ini");
    EXPECT_TRUE(fileExists("data/p.ini"));
    // On the disk, mode 2 would create the file. The pack is asked first even for writing, so no
    // file appears.
    cFileBase* entry = fileOpen(".\\data\\p.ini", 2);   // a pack entry stays read-only
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(fileWrite(entry, "x", 1), 0);
    fileClose(entry);
    EXPECT_FALSE(folder.Exists("data/p.ini"));
}

TEST_F(FileManagerTest, ReadAllFailsWhenReadingStopsShort)
{
    auto* pack = new FakePack;
    // The entry claims 10 bytes but holds 4, so the read comes up short. The whole call then fails
    // with 0 instead of handing out a partly filled buffer.
    pack->Add("data\\short.ini", "abcd", 10);
    Files()->SetPackReader(pack);
    Files()->InitResourcePack("data.zip", 0, 0);
    void* untouched = reinterpret_cast<void*>(0x1234);
    void* buffer = untouched;
    EXPECT_EQ(fileReadAll("data/short.ini", &buffer), 0);
    EXPECT_EQ(buffer, untouched);
}

TEST_F(FileManagerTest, MakeRelative)
{
    // The leading dot and all separators after it are dropped, and "/" becomes "\". The case is
    // kept, unlike in a lookup.
    EXPECT_STREQ(Files()->MakeRelative(".\\data/a/B.ini").c_str(), "data\\a\\B.ini");
    EXPECT_STREQ(Files()->MakeRelative(".\\\\/x.ini").c_str(), "x.ini");
}

TEST_F(FileManagerTest, DiskFileStreamOperations)
{
    // Each digit equals its offset, so the byte read tells the position: Seek(4) and Skip(3) lead
    // to offset 7, and reading '7' moves on to 8.
    folder.Write("s.bin", "0123456789");
    cFileBase* file = fileOpen("s.bin", 1);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetSize(), 10);
    EXPECT_TRUE(file->Seek(4));
    EXPECT_EQ(file->Tell(), 4);
    EXPECT_TRUE(file->Skip(3));
    char c = 0;
    EXPECT_EQ(file->Read(&c, 1), 1);
    EXPECT_EQ(c, '7');
    EXPECT_EQ(file->GetSize(), 10);   // measuring keeps the position
    EXPECT_EQ(file->Tell(), 8);
    EXPECT_FALSE(file->IsEof());
    char rest[8];
    // Eight bytes are asked for but only two are left, and this short read reaches the end.
    EXPECT_EQ(file->Read(rest, 8), 2);
    EXPECT_TRUE(file->IsEof());
    EXPECT_TRUE(file->Close());
    // A second Close reports failure. The closed object still answers, with zeros, until Release
    // ends its use.
    EXPECT_FALSE(file->Close());
    EXPECT_EQ(file->GetSize(), 0);
    EXPECT_EQ(file->Tell(), 0);
    file->Release();
}

} // namespace
