// Every particle effect the game can ask for has its section in data/fx/pyroeffects.ini, and the
// particle file that section names is made: the names the code hands an effect (followed from
// the source, effectNameSources.h) and the values of every data key that the code reads an
// effect's name from, in every INI file of the demo data. A missing one plays nothing and the
// log calls it unreadable.
#include "campaignDataKit.h"
#include "effectNameSources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using namespace campaignData;
using effectSources::sSource;

const std::string kBuiltData = BRASK_BUILD_DATA;

// The file a particle path names, in the built data ("data/fx/a.ptc" -> <build>/data/fx/a.ptc).
std::string builtFile(const std::string& path)
{
    return kBuiltData + "/" + path.substr(path.find('/') + 1);
}

bool isParticlePath(const std::string& name)
{
    return name.find('/') != std::string::npos || name.find('\\') != std::string::npos;
}

// The names the code asks for (name -> the place) and the data keys it reads names from
// (lower-case key -> the place), with what it cannot follow (what -> the place).
struct sAsked {
    std::map<std::string, std::string> names, keys, unknown;
};

sAsked askedByTheCode()
{
    effectSources::cEffectSources sources(BRASK_SOURCE_DIR, {"engine", "core", "game"});
    sAsked asked;
    for (const auto& [source, where] : sources.Follow("cSimplePyro", 0)) {
        if (source.kind == sSource::Name)
            asked.names.emplace(source.text, where);
        else if (source.kind == sSource::Key)
            asked.keys.emplace(lower(source.text), where);
        else if (source.kind == sSource::Unknown)
            asked.unknown.emplace(source.text, where);
    }
    return asked;
}

TEST(EffectNames, EveryEffectTheCodeAndTheDataAskForIsDescribed)
{
    const sAsked asked = askedByTheCode();
    std::string unknown;
    for (const auto& [what, where] : asked.unknown)
        unknown += "\n  " + where + ": " + what;
    EXPECT_TRUE(unknown.empty()) << "effect names the search cannot follow:" << unknown;
    // The search finds the families it must: the map's one-shot effects, the effect objects'
    // keys and a table's rows.
    for (const char* name : {"IceStoneLight", "Dragon_ul", "QuillInBag", "WitchFireball"})
        EXPECT_EQ(asked.names.count(name), 1u) << name;
    EXPECT_EQ(asked.keys.count("effectname"), 1u);

    // Every key's value in every INI file of the demo data.
    std::map<std::string, std::string> wanted = asked.names; // name -> who asks
    int fromData = 0;
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kBuiltData)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".ini")
            continue;
        const std::string file = fs::relative(entry.path(), kBuiltData).generic_string();
        for (const auto& [section, keys] : readIni(entry.path().string()))
            for (const auto& [key, value] : keys)
                if (asked.keys.count(key) && !value.empty()) {
                    ++fromData;
                    wanted.emplace(value, "data/" + file + " [" + section + "] " + key);
                }
    }
    EXPECT_GT(fromData, 0) << "no data key names an effect";

    std::map<std::string, std::string> described; // exact section name -> particle file
    for (const auto& [section, keys] : readIni(kBuiltData + "/fx/pyroeffects.ini"))
        if (keys.count("name"))
            described[section] = keys.at("name");
    ASSERT_FALSE(described.empty());
    std::string missing;
    for (const auto& [name, who] : wanted) {
        if (isParticlePath(name)) {
            if (!std::ifstream(builtFile(name)).good())
                missing += "\n  " + name + ": no such particle file (" + who + ")";
            continue;
        }
        const auto found = described.find(name);
        if (found == described.end())
            missing += "\n  " + name + ": no section (" + who + ")";
        else if (!std::ifstream(builtFile(found->second)).good())
            missing += "\n  " + name + ": no particle file " + found->second + " (" + who + ")";
    }
    EXPECT_TRUE(missing.empty()) << "effects asked for that cannot play:" << missing;
}

} // namespace
