// The demo levels' task rows read as sentences: every text key they name stands once in the
// translation file, counted rows have their plural forms, and "pick" rows titled "Pick up" only
// over bags (a creature or a machine is stopped, not picked up).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Section = std::map<std::string, std::string>;
using Sections = std::map<std::string, Section>;

const fs::path kRepository = fs::path(BRASK_FIXTURES) / ".." / "..";

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\xEF\xBB\xBF");
    if (first == std::string::npos)
        return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Key lines of an ini file, in order, with the section each stands in ("" before the first).
std::vector<std::pair<std::string, std::string>> keyLines(const fs::path& file,
                                                          std::vector<std::string>* sectionsOf)
{
    std::vector<std::pair<std::string, std::string>> keys;
    std::ifstream in(file);
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
        line = trimmed(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        keys.emplace_back(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
        if (sectionsOf)
            sectionsOf->push_back(section);
    }
    return keys;
}

Sections readSections(const fs::path& file)
{
    Sections sections;
    std::vector<std::string> of;
    const auto keys = keyLines(file, &of);
    for (size_t i = 0; i < keys.size(); ++i)
        sections[of[i]][keys[i].first] = keys[i].second;
    return sections;
}

std::vector<fs::path> taskFiles()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kRepository / "data" / "maps"))
        if (fs::exists(entry.path() / "task.ini"))
            files.push_back(entry.path() / "task.ini");
    return files;
}

std::map<std::string, std::string> translations()
{
    std::map<std::string, std::string> texts;
    std::vector<std::string> of;
    const auto keys = keyLines(kRepository / "data" / "translation.ini", &of);
    for (size_t i = 0; i < keys.size(); ++i)
        if (of[i].empty())
            texts.emplace(keys[i].first, keys[i].second);
    return texts;
}

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(DemoTaskTexts, EachTranslationKeyStandsOnce)
{
    std::vector<std::string> of;
    const auto keys = keyLines(kRepository / "data" / "translation.ini", &of);
    ASSERT_GT(keys.size(), 50u);
    std::map<std::string, int> seen;
    for (size_t i = 0; i < keys.size(); ++i)
        if (of[i].empty()) {
            EXPECT_EQ(++seen[keys[i].first], 1) << keys[i].first << " stands twice";
        }
}

TEST(DemoTaskTexts, CountedRowsHaveTheirPluralForms)
{
    const auto texts = translations();
    const auto files = taskFiles();
    ASSERT_GT(files.size(), 10u);
    for (const fs::path& file : files)
        for (const auto& [name, keys] : readSections(file)) {
            if (name.empty() || !keys.count("objectsName"))
                continue;
            const std::string key = keys.at("objectsName");
            const std::string where = file.generic_string() + " [" + name + "]";
            EXPECT_TRUE(texts.count(key)) << where << ": " << key;
            const int most = keys.count("objectsMax") ? std::stoi(keys.at("objectsMax")) : 0;
            // The row shows the count left, from most down to 1: the plural forms carry 2 to 4
            // and 5 up; the form for one stands without an article before the count.
            if (most >= 2) {
                EXPECT_TRUE(texts.count(key + "4")) << where << ": no plural form " << key << "4";
                EXPECT_NE(texts.count(key) ? texts.at(key).rfind("the ", 0) : 1, 0u)
                    << where << ": a count before \"" << texts.at(key) << "\"";
            }
            if (most >= 5) {
                EXPECT_TRUE(texts.count(key + "5")) << where << ": no plural form " << key << "5";
            }
        }
}

// Every row of the demo levels has a title: its layout section stands once in the row layout and
// names a text (a missing section leaves the row without its verb).
TEST(DemoTaskTexts, EveryRowHasItsTitle)
{
    const std::map<std::string, std::string> sectionOfType = {
        {"repair", "RepairObject"}, {"cure", "cure"},       {"destroy", "DestroyObject"},
        {"remove", "RemoveObject"}, {"build", "Build"},     {"putoutfire", "PutOutFire"},
        {"rescue", "RescueObject"}, {"unjailmermaid", "UnjailMermaid"}};
    const fs::path layout = kRepository / "data" / "interface" / "task.ini";
    std::map<std::string, int> sectionCount;
    std::ifstream in(layout);
    for (std::string line; std::getline(in, line);) {
        line = trimmed(line);
        if (!line.empty() && line[0] == '[')
            ++sectionCount[line.substr(1, line.find(']') - 1)];
    }
    for (const auto& [section, count] : sectionCount)
        EXPECT_EQ(count, 1) << "layout section [" << section << "] stands " << count << " times";
    const Sections sections = readSections(layout);
    const auto texts = translations();
    for (const fs::path& file : taskFiles())
        for (const auto& [name, keys] : readSections(file)) {
            if (name.empty() || !keys.count("type"))
                continue;
            const std::string type = keys.at("type");
            const std::string kind = lower(type);
            if (kind == "collectresource")
                continue;
            std::string section = type;
            if (kind == "pick")
                section = keys.count("isRemove") && keys.at("isRemove") != "0" ? "RemoveObstacle"
                                                                               : "Pick";
            else if (sectionOfType.count(kind))
                section = sectionOfType.at(kind);
            const std::string where = file.generic_string() + " [" + name + "]";
            const auto title = sections.find(section);
            ASSERT_NE(title, sections.end()) << where << ": no layout section [" << section << "]";
            const std::string key = title->second.count("name") ? title->second.at("name") : "";
            EXPECT_TRUE(texts.count(key) && !texts.at(key).empty())
                << where << ": no title text for [" << section << "]";
        }
}

TEST(DemoTaskTexts, PickRowsPickUpOnlyBags)
{
    for (const fs::path& file : taskFiles()) {
        const Sections map = readSections(file.parent_path() / "map.ini");
        for (const auto& [name, keys] : readSections(file)) {
            if (name.empty() || !keys.count("type") || lower(keys.at("type")) != "pick")
                continue;
            if (keys.count("isRemove") && keys.at("isRemove") != "0")
                continue;
            const std::string tag = keys.count("objectTag") ? keys.at("objectTag") : "";
            const auto object = map.find(tag);
            ASSERT_NE(object, map.end()) << file.generic_string() << " [" << name << "] " << tag;
            const std::string kind =
                object->second.count("subType") ? lower(object->second.at("subType")) : "";
            EXPECT_TRUE(kind.size() >= 3 && kind.compare(kind.size() - 3, 3, "bag") == 0)
                << file.generic_string() << " [" << name << "]: \"Pick up\" over " << tag
                << " (" << kind << ")";
        }
    }
}

} // namespace
