// The demo campaign against the creation table: the levels the level map's slots name, and
// every class of the table standing in one of their map.ini files.
#include "core/util/strHash.h"
#include "game/map/objectCreation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kData = BRASK_SOURCE_DATA;
constexpr int kSlots = 50;

// Classes that no level section makes: the game builds them itself.
const std::map<std::string, std::string> kMadeByCode = {
    {"Map::cPerson", "the workers, made by the workers controller from the persons table"},
    {"Map::cDaughtersSpell", "a person kind, made by the workers controller for the daughters' tent"},
    {"Map::cIcon", "a child of its owner, made from the icon tables"},
    {"Map::cFloatingIcon", "an icon: created hidden, shown only by an owner that makes it as its "
                           "child from the icon tables; a level section's one would never show"},
    {"Icon::cOperationBar", "a child of its owner, made from the icon tables"},
    {"Icon::cUpgradeTrumpets", "a child of its owner, made from the icon tables"},
    {"Icon::cUpgradeLevel", "a child of its owner, made from the icon tables"},
    {"Icon::cObjectInfo", "a child of its owner, made from the icon tables"},
    {"Icon::cFocusMarker", "a child of its owner, made from the icon tables"},
    {"Icon::cUpgradeInfo", "a child of its owner, made from the icon tables"},
    {"Icon::cObjectHintMarker", "made by the map when it links a loaded level"},
    {"Fx::cFlyingMessage", "made for each flying message"},
    {"Map::cBigBridgeBackSide", "made by its big bridge"},
    {"Map::cMegaBridgeHandrail", "made by its mega bridge"},
};

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Section name -> (lower-case key -> value), in the reader's own rules: ';' comments only at a
// line's start, keys without regard to case, values as written.
using tIni = std::vector<std::pair<std::string, std::map<std::string, std::string>>>;

tIni readIni(const std::string& path)
{
    tIni ini;
    std::ifstream in(path);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        first = false;
        line = trimmed(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[' && line.back() == ']') {
            ini.push_back({line.substr(1, line.size() - 2), {}});
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos || ini.empty())
            continue;
        ini.back().second[lower(trimmed(line.substr(0, equals)))] = trimmed(line.substr(equals + 1));
    }
    return ini;
}

const std::map<std::string, std::string>* findSection(const tIni& ini, const std::string& name)
{
    for (const auto& [section, keys] : ini)
        if (lower(section) == lower(name))
            return &keys;
    return nullptr;
}

// The levels the slots 1 to 50 name (l=), in slot order, without repeats.
std::vector<int> campaignLevels()
{
    const tIni menu = readIni(kData + "/menu/uilevelmenu.ini");
    std::vector<int> levels;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const auto* keys = findSection(menu, "lvl" + std::to_string(slot));
        if (!keys || !keys->count("l"))
            continue;
        const int level = std::atoi(keys->at("l").c_str());
        if (level >= 1 && std::find(levels.begin(), levels.end(), level) == levels.end())
            levels.push_back(level);
    }
    return levels;
}

std::string levelMap(int level)
{
    return kData + "/maps/" + std::to_string(level) + "/map.ini";
}

// Class name -> "level:section" of every section whose type and sub-type make it.
std::map<std::string, std::vector<std::string>> classesInLevels(const std::vector<int>& levels)
{
    std::map<std::string, std::vector<std::string>> found;
    for (int level : levels) {
        for (const auto& [section, keys] : readIni(levelMap(level))) {
            const auto type = keys.find("type");
            if (type == keys.end())
                continue;
            const auto subType = keys.find("subtype");
            const sCreationRow* row =
                mapFindCreationRow(strHashSafe(type->second.c_str()),
                                   strHashSafe(subType == keys.end() ? "" : subType->second.c_str()));
            if (row)
                found[row->className].push_back(std::to_string(level) + ":" + section);
        }
    }
    return found;
}

std::set<std::string> tableClasses()
{
    std::set<std::string> classes;
    for (const sCreationRow& row : mapCreationRows())
        classes.insert(row.className);
    return classes;
}

TEST(CampaignCoversEveryClass, EverySlotNamesALevelWithItsFiles)
{
    const std::vector<int> levels = campaignLevels();
    ASSERT_FALSE(levels.empty());
    for (int level : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_LE(level, 50);
        for (const char* file : {"map.ini", "task.ini", "balance.ini"})
            EXPECT_TRUE(std::ifstream(kData + "/maps/" + std::to_string(level) + "/" + file).good())
                << file;
        EXPECT_FALSE(readIni(levelMap(level)).empty());
    }
}

TEST(CampaignCoversEveryClass, ClassesMadeByCodeAreClassesOfTheTable)
{
    const std::set<std::string> classes = tableClasses();
    for (const auto& [name, reason] : kMadeByCode)
        EXPECT_TRUE(classes.count(name)) << name << " (" << reason << ") is no class of the table";
}

TEST(CampaignCoversEveryClass, EveryClassOfTheTableStandsInACampaignLevel)
{
    const auto found = classesInLevels(campaignLevels());
    std::vector<std::string> missing;
    for (const std::string& name : tableClasses())
        if (!found.count(name) && !kMadeByCode.count(name))
            missing.push_back(name);
    std::string list;
    for (const std::string& name : missing)
        list += "\n  " + name;
    EXPECT_TRUE(missing.empty()) << missing.size() << " classes in no campaign level:" << list;
}

} // namespace
