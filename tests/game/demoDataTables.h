// The demo data's hand-written tables read as text, for the tests that hold what they say against
// each other: ini sections, the campaign's slots, the translation file, the localisation source
// (both languages) and the animation list's pictures. Paths are those of the source tree.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace demoData {

namespace fs = std::filesystem;

inline fs::path Repository()
{
    return fs::path(BRASK_FIXTURES) / ".." / "..";
}

inline std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\xEF\xBB\xBF");
    if (first == std::string::npos)
        return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

using Keys = std::map<std::string, std::string>;

// The sections of an ini file in file order, each with its keys (the first of a repeated key
// wins, as the ini reader has it); keys before the first section under "".
inline std::vector<std::pair<std::string, Keys>> Sections(const fs::path& file)
{
    std::vector<std::pair<std::string, Keys>> sections{{"", {}}};
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        line = Trimmed(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            sections.emplace_back(line.substr(1, line.find(']') - 1), Keys{});
            continue;
        }
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            sections.back().second.emplace(Trimmed(line.substr(0, equals)),
                                           Trimmed(line.substr(equals + 1)));
    }
    return sections;
}

inline std::string Value(const Keys& keys, const std::string& key)
{
    const auto found = keys.find(key);
    return found == keys.end() ? "" : found->second;
}

// The campaign: slot number (1..50) and the level its "l=" names, for every slot that names one.
inline std::vector<std::pair<int, int>> CampaignSlots()
{
    std::vector<std::pair<int, int>> slots;
    for (const auto& [name, keys] : Sections(Repository() / "data/menu/uilevelmenu.ini")) {
        if (name.rfind("lvl", 0) != 0)
            continue;
        const int slot = std::atoi(name.c_str() + 3);
        const int level = std::atoi(Value(keys, "l").c_str());
        if (slot >= 1 && slot <= 50 && level >= 1)
            slots.emplace_back(slot, level);
    }
    return slots;
}

inline fs::path MapFile(int level)
{
    return Repository() / "data/maps" / std::to_string(level) / "map.ini";
}

// data/translation.ini's texts (the keys before its first section).
inline Keys Translations()
{
    return Sections(Repository() / "data/translation.ini").front().second;
}

// The localisation source (tools/demo-src/texts.tsv): per language of its first row, key to
// text.
inline std::map<std::string, Keys> Localisation()
{
    std::map<std::string, Keys> languages;
    std::ifstream in(Repository() / "tools/demo-src/texts.tsv");
    std::vector<std::string> columns;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> cells;
        for (size_t from = 0;;) {
            const size_t tab = line.find('\t', from);
            cells.push_back(line.substr(from, tab - from));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        if (columns.empty()) {
            columns = cells;
            continue;
        }
        for (size_t c = 2; c < cells.size() && c < columns.size(); ++c)
            languages[columns[c]].emplace(cells[0], cells[c]);
    }
    return languages;
}

// The animation list (tools/demo-src/animations.txt): animation name to its picture's path.
inline Keys AnimationPictures()
{
    Keys pictures;
    std::ifstream in(Repository() / "tools/demo-src/animations.txt");
    for (std::string line; std::getline(in, line);) {
        char name[128] = {}, group[32] = {}, path[256] = {};
        if (std::sscanf(line.c_str(), "anim %127s %31s %255s", name, group, path) == 3)
            pictures.emplace(name, path);
    }
    return pictures;
}

} // namespace demoData
