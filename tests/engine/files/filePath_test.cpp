/*
 * Checks the helpers that classify, split and build path text; no files are created, so the
 * results rest on the strings alone.
 */
#include "engine/files/filePath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FilePath, IsAbsolute)
{
    // "./" and ".\" count as absolute, while "..\" and a single leading "\" do not. A drive letter
    // needs a separator after the colon, so "C:x" is relative.
    const struct {
        const char* name;
        bool absolute;
    } cases[] = {
        {"/home/a", true}, {"C:\\x", true}, {"d:/x", true}, {"./a", true}, {".\\a", true},
        {"\\a", false}, {"a/b", false}, {"C:x", false}, {"..\\a", false}, {".", false},
        {"", false}, {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fsIsAbsolutePath(c.name), c.absolute) << (c.name ? c.name : "null");
}

TEST(FilePath, FileNameAndSubFolder)
{
    // The path is split at the last separator of either kind. The folder part keeps its trailing
    // separator and has each "/" turned into "\".
    const struct {
        const char* path;
        const char* name;
        const char* folder;
    } cases[] = {
        {"data/fonts\\a.fxml", "a.fxml", "data\\fonts\\"},
        {"a.ini", "a.ini", ""},
        {"data/", "", "data\\"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(fsGetFileName(c.path).c_str(), c.name) << c.path;
        EXPECT_STREQ(fsGetSubFolder(c.path).c_str(), c.folder) << c.path;
    }
}

TEST(FilePath, LocalizedPath)
{
    // Without a base folder the name comes back unchanged, whatever the language.
    EXPECT_STREQ(fileBuildLocalizedPath("a.ini", "", "data", "ru").c_str(), "a.ini");
    EXPECT_STREQ(fileBuildLocalizedPath("a.ini", ".\\", "data", "ru").c_str(),
                 ".\\data\\_localization/ru/a.ini");
    // A missing separator after the base is added, and a null subfolder is left out.
    EXPECT_STREQ(fileBuildLocalizedPath("a.ini", ".\\mods", nullptr, "ru").c_str(),
                 ".\\mods\\_localization/ru/a.ini");
    // A null language leaves out the localisation part.
    EXPECT_STREQ(fileBuildLocalizedPath("a.ini", ".\\mods\\", "data", nullptr).c_str(),
                 ".\\mods\\data\\a.ini");
}

TEST(FilePath, ReplaceExtension)
{
    EXPECT_STREQ(strReplaceExtension("data/f.png", "fxml").c_str(), "data/f.fxml");
    EXPECT_STREQ(strReplaceExtension("data/f", "fxml").c_str(), "data/f.fxml");
    EXPECT_STREQ(strReplaceExtension(".\\data\\f", "fh").c_str(), ".\\data\\f.fh");
    // A dot in a folder name does not start an extension, so the new one is appended.
    EXPECT_STREQ(strReplaceExtension("a.b/c", "x").c_str(), "a.b/c.x");
    EXPECT_STREQ(strReplaceExtension("f.", "x").c_str(), "f.x");
}

} // namespace
