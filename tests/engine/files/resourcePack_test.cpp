// The resource pack mounted in the file manager: stored entries served in place before the
// disk, compressed and empty entries refused, names in any case, packs inside larger files.
#include "engine/base/cSingleton.h"
#include "engine/base/memAlloc.h"
#include "engine/config/locText.h"
#include "engine/files/cFileBase.h"
#include "engine/files/cFileManager.h"
#include "engine/files/fileApi.h"
#include "platform/os/osMessageBox.h"
#include "support/tempWorkFolder.h"
#include "support/zipWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct Box {
    std::string caption;
    std::string text;
};

class ResourcePackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        locSetLanguage("en");
        osSetMessageBoxHook([this](const std::string& text, const std::string& caption, unsigned) {
            boxes.push_back({caption, text});
            return OS_IDOK;
        });
    }
    void TearDown() override
    {
        osSetMessageBoxHook(nullptr);
        appDestroySingletons();
    }

    cFileManager* Files() { return cFileManager::Instance(); }

    std::string ReadAll(const char* name)
    {
        void* buffer = nullptr;
        const int n = fileReadAll(name, &buffer);
        std::string bytes(static_cast<const char*>(buffer), buffer ? static_cast<size_t>(n) : 0);
        memFree(buffer);
        return bytes;
    }

    TempWorkFolder folder;
    std::vector<Box> boxes;
};

TEST_F(ResourcePackTest, StoredPackReadsBackByteForByte)
{
    const std::string blob = patternBytes(200000);
    const std::string text = "[main]\r\nname=pack\r\n";
    folder.Write("data.zip", makeZip({{"data/a.ini", text}, {"data/bin/blob.bin", blob}}));
    folder.Write("data/a.ini", "disk copy");

    EXPECT_TRUE(Files()->InitResourcePack("data.zip", 0, 0));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ReadAll("data/a.ini"), text); // the pack wins over the disk
    EXPECT_EQ(ReadAll("data/bin/blob.bin"), blob);
    EXPECT_EQ(Files()->FindAndGetSize("data/bin/blob.bin"), 200000);

    // Two entries open at once keep their own positions; reads stop at the entry's end.
    cFileBase* first = fileOpen("data/bin/blob.bin", 1);
    cFileBase* second = fileOpen("data/a.ini", 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    char chunk[8] = {};
    ASSERT_TRUE(first->Seek(199995));
    EXPECT_EQ(second->Read(chunk, 6), 6);
    EXPECT_EQ(std::string(chunk, 6), text.substr(0, 6));
    EXPECT_EQ(first->Read(chunk, 8), 5);
    EXPECT_EQ(std::string(chunk, 5), blob.substr(199995));
    EXPECT_TRUE(first->IsEof());
    EXPECT_EQ(first->Read(chunk, 8), 0);
    EXPECT_TRUE(first->Skip(-10));
    EXPECT_EQ(first->Tell(), 199990);
    EXPECT_FALSE(first->Seek(-1));
    EXPECT_EQ(second->Tell(), 6);
    EXPECT_EQ(second->Write("x", 1), 0);
    fileClose(first);
    fileClose(second);
}

TEST_F(ResourcePackTest, CompressedEntryStopsIndexingWithOneMessage)
{
    folder.Write("data.zip", makeZip({{"data/1.ini", "one"},
                                      {"data/2.ini", "two"},
                                      {"data/3.ini", std::string(500, 'z'), true},
                                      {"data/4.ini", "four"}}));
    folder.Write("data/3.ini", "disk three");
    folder.Write("data/4.ini", "disk four");

    EXPECT_FALSE(Files()->InitResourcePack("data.zip", 0, 0));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Respack error");
    EXPECT_EQ(boxes[0].text, "Respack data.zip must be an archive with NO COMPRESSION");
    EXPECT_EQ(ReadAll("data/1.ini"), "one");
    EXPECT_EQ(ReadAll("data/2.ini"), "two");
    EXPECT_EQ(ReadAll("data/3.ini"), "disk three");
    EXPECT_EQ(ReadAll("data/4.ini"), "disk four");
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(ResourcePackTest, EmptyEntriesAreLeftToTheDisk)
{
    folder.Write("data.zip",
                 makeZip({{"data/empty.ini", ""}, {"data/sub/", ""}, {"data/x.ini", "x"}}));
    folder.Write("data/empty.ini", "from disk");
    ASSERT_TRUE(Files()->InitResourcePack("data.zip", 0, 0));
    EXPECT_EQ(ReadAll("data/empty.ini"), "from disk");
    EXPECT_FALSE(Files()->Exists(".\\data\\sub\\"));
    EXPECT_FALSE(Files()->Exists(".\\data\\sub"));
    EXPECT_EQ(ReadAll("data/x.ini"), "x");
}

TEST_F(ResourcePackTest, NamesMatchInAnyCaseWithEitherSeparator)
{
    folder.Write("data.zip",
                 makeZip({{"Data/Sprites/A.png", "png bytes"}, {"data\\Win\\B.ini", "b"}}));
    ASSERT_TRUE(Files()->InitResourcePack("data.zip", 0, 0));
    for (const char* name : {"data\\sprites\\a.png", "DATA/SPRITES/A.PNG", "data/Sprites\\a.PNG",
                             ".\\data\\sprites\\A.png"}) {
        EXPECT_TRUE(fileExists(name)) << name;
        EXPECT_EQ(ReadAll(name), "png bytes") << name;
    }
    EXPECT_EQ(ReadAll("data/win/b.ini"), "b"); // a name stored with backslashes
    EXPECT_FALSE(fileExists("data/sprites/b.png"));
    EXPECT_FALSE(fileExists("./data/sprites/a.png")); // "./" is not the game folder ".\\"
}

TEST_F(ResourcePackTest, PackInsideALargerFileStaysInItsWindow)
{
    const std::string zip =
        makeZip({{"data/w.ini", "window"}, {"data/last.bin", patternBytes(3000)}});
    const std::string before = patternBytes(1000, 7);
    // Behind the archive: bytes that would follow the last entry if reads left the window.
    const std::string after = "PK\x05\x06 not the end" + std::string(500, 'q');
    folder.Write("game.bin", before + zip + after);

    ASSERT_TRUE(Files()->InitResourcePack("game.bin", 1000, static_cast<int>(zip.size())));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ReadAll("data/w.ini"), "window");
    EXPECT_EQ(ReadAll("data/last.bin"), patternBytes(3000));
    cFileBase* file = fileOpen("data/last.bin", 1);
    ASSERT_NE(file, nullptr);
    std::string buffer(5000, '\0');
    EXPECT_TRUE(file->Seek(2990));
    EXPECT_EQ(file->Read(buffer.data(), 5000), 10);
    fileClose(file);
}

TEST_F(ResourcePackTest, WindowWithoutSizeRunsToTheFileEnd)
{
    const std::string zip = makeZip({{"data/w.ini", "tail"}});
    folder.Write("game.bin", std::string(777, 'h') + zip);
    EXPECT_TRUE(Files()->InitResourcePack("game.bin", 777, 0));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ReadAll("data/w.ini"), "tail");
}

TEST_F(ResourcePackTest, ArchiveBehindOtherBytesWithoutAWindow)
{
    const std::string zip = makeZip({{"data/w.ini", "found behind"}});
    folder.Write("game.bin", std::string(300, 'h') + zip);
    EXPECT_TRUE(Files()->InitResourcePack("game.bin", 0, 0));
    EXPECT_EQ(ReadAll("data/w.ini"), "found behind");
}

TEST_F(ResourcePackTest, MissingOrDamagedPackShowsAMessageAndTheDiskServes)
{
    struct Case {
        const char* label;
        std::string bytes; // empty: no file
    };
    const std::string zip = makeZip({{"data/a.ini", "pack"}});
    const Case cases[] = {
        {"missing", ""},
        {"not a zip", "plain text, no archive"},
        {"end record cut off", zip.substr(0, zip.size() - 22)},
    };
    for (const Case& c : cases) {
        folder.Write("data/a.ini", "disk");
        if (!c.bytes.empty())
            folder.Write("broken.zip", c.bytes);
        boxes.clear();
        EXPECT_FALSE(Files()->InitResourcePack("broken.zip", 0, 0)) << c.label;
        ASSERT_EQ(boxes.size(), 1u) << c.label;
        EXPECT_EQ(boxes[0].caption, "Respack error");
        EXPECT_EQ(boxes[0].text, "Failed to initialize resource pack: broken.zip");
        EXPECT_EQ(ReadAll("data/a.ini"), "disk") << c.label;
        // Mounted all the same: nothing under the game folder can be deleted.
        EXPECT_FALSE(Files()->Delete(".\\data\\a.ini"));
        appDestroySingletons();
        folder.Remove("broken.zip");
    }
}

// The index comes from the central directory alone: a damaged local header shows when its
// entry is opened, and the disk serves that name then.
TEST_F(ResourcePackTest, DamagedLocalHeaderIsRefusedWhenItsEntryOpens)
{
    struct Case {
        const char* label;
        size_t at; // in the second entry's local header
        char value;
    };
    const Case cases[] = {
        {"signature", 3, '\x09'},
        {"deflate where the directory says stored", 8, '\x08'},
        {"name length other than the directory's", 26, '\x0B'},
    };
    for (const Case& c : cases) {
        std::string zip = makeZip({{"data/a.ini", "pack a"}, {"data/b.ini", "pack b"}});
        const size_t second = zip.find("PK\x03\x04", 1);
        ASSERT_NE(second, std::string::npos);
        zip[second + c.at] = c.value;
        folder.Write("data.zip", zip);
        folder.Write("data/b.ini", "disk b");
        boxes.clear();
        EXPECT_TRUE(Files()->InitResourcePack("data.zip", 0, 0)) << c.label;
        EXPECT_TRUE(boxes.empty()) << c.label;
        EXPECT_EQ(ReadAll("data/a.ini"), "pack a") << c.label;
        EXPECT_EQ(ReadAll("data/b.ini"), "disk b") << c.label;
        appDestroySingletons();
    }
}

// A local header may carry an extra field that its central record lacks: the data starts
// after the local header's own fields.
TEST_F(ResourcePackTest, DataStartsAfterTheLocalHeadersOwnExtraField)
{
    const std::string extra("\xFE\xCA\x08\x00"
                            "12345678",
                            12); // one block of 8 bytes
    folder.Write("data.zip", makeZip({{"data/x.ini", "after the extra field", false, extra},
                                      {"data/y.ini", "y"}}));
    ASSERT_TRUE(Files()->InitResourcePack("data.zip", 0, 0));
    EXPECT_EQ(ReadAll("data/x.ini"), "after the extra field");
    EXPECT_EQ(ReadAll("data/y.ini"), "y");
}

// Packs past 65,535 entries or 4 GiB keep their directory in zip64 records; an archive
// behind other bytes finds its zip64 end record right before the locator.
TEST_F(ResourcePackTest, Zip64DirectoryIsRead)
{
    const std::string blob = patternBytes(5000);
    const std::string zip =
        toZip64(makeZip({{"data/a.ini", "sixty-four"}, {"data/b.bin", blob}}));
    folder.Write("data.zip", zip);
    folder.Write("game.bin", std::string(123, 'h') + zip);
    for (const char* pack : {"data.zip", "game.bin"}) {
        boxes.clear();
        EXPECT_TRUE(Files()->InitResourcePack(pack, 0, 0)) << pack;
        EXPECT_TRUE(boxes.empty()) << pack;
        EXPECT_EQ(ReadAll("data/a.ini"), "sixty-four") << pack;
        EXPECT_EQ(ReadAll("data/b.bin"), blob) << pack;
        appDestroySingletons();
    }
}

// The pack file stays open while the pack is mounted: entries read after the file left the
// folder, and an entry still open when the file manager goes reads on.
TEST_F(ResourcePackTest, PackFileStaysOpenWhileMounted)
{
    folder.Write("data.zip", makeZip({{"data/a.ini", "first pack"}}));
    ASSERT_TRUE(Files()->InitResourcePack("data.zip", 0, 0));
    folder.Remove("data.zip");
    EXPECT_EQ(ReadAll("data/a.ini"), "first pack");
    cFileBase* early = fileOpen("data/a.ini", 1);
    ASSERT_NE(early, nullptr);
    appDestroySingletons();
    char text[16] = {};
    EXPECT_EQ(early->Read(text, sizeof(text)), 10);
    EXPECT_EQ(std::string(text, 10), "first pack");
    early->Release();
}

// Entries open at once are read on several threads (the sound streaming thread beside the
// main one): each reads its own bytes.
TEST_F(ResourcePackTest, EntriesReadOnSeveralThreadsAtOnce)
{
    constexpr int kThreads = 4;
    std::vector<ZipTestEntry> entries;
    for (int i = 0; i < kThreads; ++i)
        entries.push_back({"data/t" + std::to_string(i) + ".bin",
                           patternBytes(100000, static_cast<unsigned>(i + 1))});
    folder.Write("data.zip", makeZip(entries));
    ASSERT_TRUE(Files()->InitResourcePack("data.zip", 0, 0));
    std::vector<cFileBase*> files;
    for (const ZipTestEntry& entry : entries) {
        files.push_back(fileOpen(entry.name.c_str(), 1));
        ASSERT_NE(files.back(), nullptr);
    }
    std::vector<std::string> read(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&files, &read, i] {
            char chunk[777];
            for (int n; (n = files[static_cast<size_t>(i)]->Read(chunk, sizeof(chunk))) > 0;)
                read[static_cast<size_t>(i)].append(chunk, static_cast<size_t>(n));
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(read[static_cast<size_t>(i)] == entries[static_cast<size_t>(i)].bytes, true) << i;
        fileClose(files[static_cast<size_t>(i)]);
    }
}

// The pack's boxes are the frame's OK/Cancel box, which shows text that is not UTF-8 as "?".
TEST_F(ResourcePackTest, PackNameThatIsNotUtf8)
{
    EXPECT_FALSE(Files()->InitResourcePack("pack\xE9.zip", 0, 0));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Respack error");
    EXPECT_EQ(boxes[0].text, "?");
}

} // namespace
