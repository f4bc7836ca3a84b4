// The INI section list with its [Include] files.
#include "core/util/iniSectionList.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps one section list and a work folder for each test, and releases the list, the INI data and
// the singletons afterwards.
class IniSectionList : public ::testing::Test {
protected:
    void TearDown() override
    {
        iniFreeSectionList(&list);
        iniFreeAll();
        appDestroySingletons();
    }
    // Puts a UTF-8 byte order mark before the text, so a section header on the first line is found
    // only if the reader skips the mark.
    void Ini(const std::string& path, const std::string& text) { work.Write(path, "\xEF\xBB\xBF" + text); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < list.Count(); ++i)
            names.push_back(list.NameAt(i));
        return names;
    }

    TempWorkFolder work;
    cIniSectionList list;
};

TEST_F(IniSectionList, AMissingIncludeKeyEndsTheIncludedFiles)
{
    // The include keys are tried as 0, 1, 2 and so on. Key 0 leads to b.ini, key 1 is absent, and
    // the walk ends before key 2.
    Ini("main.ini", "[First]\na=1\n[Include]\n0=b.ini\n2=c.ini\n[Last]\n");
    Ini("b.ini", "[FromB]\n[Include]\n0=d.ini\n");
    Ini("c.ini", "[FromC]\n");
    Ini("d.ini", "[FromD]\n");
    iniListSectionsWithInclude(&list, "main.ini");
    EXPECT_EQ(Names(), (std::vector<std::string>{"First", "Include", "Last", "FromB", "Include"}))
        << "key 1 is missing, so c.ini is left out; b.ini's own [Include] is listed, not followed";
    EXPECT_EQ(list.NameAt(list.Count()), nullptr);
    EXPECT_EQ(list.NameAt(-1), nullptr);
}

TEST_F(IniSectionList, EveryListingStartsEmpty)
{
    Ini("one.ini", "[A]\n[B]\n");
    iniListSectionsWithInclude(&list, "one.ini");
    EXPECT_EQ(list.Count(), 2);
    // A file that can't be found still clears the list, so the two names of one.ini do not linger.
    // A null path does the same.
    iniListSectionsWithInclude(&list, "missing.ini");
    EXPECT_EQ(list.Count(), 0);
    iniListSectionsWithInclude(&list, "one.ini");
    iniListSectionsWithInclude(&list, nullptr);
    EXPECT_EQ(list.Count(), 0);
    iniFreeSectionList(&list);
    // Freeing gives the storage back too, where a new listing is only checked for its count.
    EXPECT_EQ(list.m_offsets.Capacity(), 0);
}

TEST_F(IniSectionList, GatheringStopsAtTheBufferEnd)
{
    std::string text;
    for (int i = 0; i < 1200; ++i)
        text += "[Section_" + std::to_string(10000 + i) + "]\n"; // 14 bytes per name with its 0
    Ini("big.ini", text);
    iniListSectionsWithInclude(&list, "big.ini");
    // Between 701 and 714 names of 14 bytes are accepted, which is 9814 to 9996 bytes. All 1200
    // would need 16800.
    ASSERT_GT(list.Count(), 700);
    EXPECT_LT(list.Count(), 715);
    // The names that did fit must be whole and in file order, so a name cut at the buffer end
    // would fail here.
    for (int i = 0; i < list.Count(); ++i)
        ASSERT_EQ(std::string(list.NameAt(i)), "Section_" + std::to_string(10000 + i));
}

} // namespace
