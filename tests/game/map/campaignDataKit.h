// The demo campaign's files read as the game reads them: the levels the level map's slots name,
// their map.ini sections and the classes those sections make.
#pragma once

#include "core/util/strHash.h"
#include "game/map/objectCreation.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace campaignData {

const std::string kData = BRASK_SOURCE_DATA;
constexpr int kSlots = 50;

inline std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

inline std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Section name -> (lower-case key -> value), in the reader's own rules: ';' comments only at a
// line's start, keys without regard to case, values as written.
using tIni = std::vector<std::pair<std::string, std::map<std::string, std::string>>>;

inline tIni readIni(const std::string& path)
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
        ini.back().second[lower(trimmed(line.substr(0, equals)))] =
            trimmed(line.substr(equals + 1));
    }
    return ini;
}

inline const std::map<std::string, std::string>* findSection(const tIni& ini,
                                                             const std::string& name)
{
    for (const auto& [section, keys] : ini)
        if (lower(section) == lower(name))
            return &keys;
    return nullptr;
}

// The levels the slots 1 to 50 name (l=), in slot order, without repeats.
inline std::vector<int> campaignLevels()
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

inline std::string levelMap(int level)
{
    return kData + "/maps/" + std::to_string(level) + "/map.ini";
}

// The sub-type a map section names ("" without one).
inline std::string sectionSubType(const std::map<std::string, std::string>& keys)
{
    const auto subType = keys.find("subtype");
    return subType == keys.end() ? "" : subType->second;
}

// The creation row a map section's type and sub-type make; null without a type or a row.
inline const sCreationRow* sectionCreationRow(const std::map<std::string, std::string>& keys)
{
    const auto type = keys.find("type");
    if (type == keys.end())
        return nullptr;
    return mapFindCreationRow(strHashSafe(type->second.c_str()),
                              strHashSafe(sectionSubType(keys).c_str()));
}

// Every class of the creation table.
inline std::set<std::string> creationClasses()
{
    std::set<std::string> classes;
    for (const sCreationRow& row : mapCreationRows())
        classes.insert(row.className);
    return classes;
}

// Class name -> "level:section" of every section whose type and sub-type make it.
inline std::map<std::string, std::vector<std::string>>
classesInLevels(const std::vector<int>& levels)
{
    std::map<std::string, std::vector<std::string>> found;
    for (int level : levels) {
        for (const auto& [section, keys] : readIni(levelMap(level))) {
            if (const sCreationRow* row = sectionCreationRow(keys))
                found[row->className].push_back(std::to_string(level) + ":" + section);
        }
    }
    return found;
}

} // namespace campaignData
