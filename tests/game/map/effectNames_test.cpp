// Every particle effect the game can ask for has its section in data/fx/pyroeffects.ini, and the
// particle file that section names is made: the names the code hands an effect (followed from
// the source, effectNameSources.h) and the values of every data key that the code reads an
// effect's name from, in every INI file of the demo data. A missing one plays nothing and the
// log calls it unreadable. An effect the map spawns without a lifetime ends by itself.
#include "campaignDataKit.h"
#include "effectNameSources.h"
#include "support/builtParticleFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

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

// The values of the keys (lower case) in every INI file of the built demo data below folder:
// value -> the first file, section and key that holds it.
template <class Keys>
std::map<std::string, std::string> dataValuesOf(const Keys& wantedKeys,
                                                const std::string& folder = "")
{
    std::map<std::string, std::string> values;
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(kBuiltData + "/" + folder))
        if (entry.is_regular_file() && entry.path().extension() == ".ini")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        const std::string file = fs::relative(path, kBuiltData).generic_string();
        for (const auto& [section, keys] : readIni(path.string()))
            for (const auto& [key, value] : keys)
                if (wantedKeys.count(key) && !value.empty())
                    values.emplace(value, "data/" + file + " [" + section + "] " + key);
    }
    return values;
}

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
    const std::map<std::string, std::string> fromData = dataValuesOf(asked.keys);
    EXPECT_FALSE(fromData.empty()) << "no data key names an effect";
    std::map<std::string, std::string> wanted = asked.names; // name -> who asks
    wanted.insert(fromData.begin(), fromData.end());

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

// The search reads a lifetime where the code declares it: a constant of another file, but not a
// namesake member of another class (an event's parameter read as its initial 0, a member of
// some other class), which is a value set as the game runs.
TEST(EffectNames, ALifetimeIsReadWhereTheCodeDeclaresIt)
{
    TempWorkFolder folder;
    folder.Write("game/cEvent.h", "struct cEvent {\n    int32_t param0 = 0;\n};\n");
    folder.Write("game/cOther.h", "struct cOther {\n    int32_t kept = 0;\n};\n");
    folder.Write("game/timings.h", "constexpr int32_t kDustMs = 500;\n");
    folder.Write("game/cHouse.cpp", R"(void cHouse::OnEvent(const cEvent& event)
{
    const int32_t duration = event.param0;
    gMap->SpawnEffect("Dust", layer, duration, at);
    gMap->SpawnEffect("Dust", layer, kept, at);
    gMap->SpawnEffect("Dust", layer, kDustMs, at);
}
)");
    effectSources::cEffectSources sources(folder.Path(), {"game"});
    const auto calls = sources.TimedCalls("SpawnEffect", 0, 2);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_TRUE(calls[0].lifetimes.empty())
        << "an event's parameter read as " << *calls[0].lifetimes.begin();
    EXPECT_TRUE(calls[0].workedOut);
    EXPECT_TRUE(calls[1].lifetimes.empty())
        << "another class's member read as " << *calls[1].lifetimes.begin();
    EXPECT_EQ(calls[1].unfollowed, std::set<std::string>{"kept"});
    EXPECT_EQ(calls[2].lifetimes, std::set<long>{500});
}

// An effect the map spawns without a lifetime (0 or less: "the effect ends by itself") must end
// by itself: no emitter of its particle file emits without end, or it would stay for the rest of
// the level. Every call of the map's SpawnEffect is followed to the names and the lifetimes it
// can hand on (effectNameSources.h); a name read from a map object's key stands for every value
// of that key in the levels. A lifetime set as the game runs (a sum, a choice, a function's
// answer, an event's parameter) is held in play instead (tests/e2e/campaign/spawnedEffects.h).
TEST(EffectNames, EveryEffectSpawnedWithoutALifetimeEndsByItself)
{
    effectSources::cEffectSources sources(BRASK_SOURCE_DIR, {"engine", "core", "game"});
    const auto calls = sources.TimedCalls("SpawnEffect", 0, 2);
    std::map<std::string, std::string> described; // section -> particle file
    for (const auto& [section, keys] : readIni(kBuiltData + "/fx/pyroeffects.ini"))
        if (keys.count("name"))
            described[section] = keys.at("name");
    ASSERT_FALSE(described.empty());

    std::string unfollowed, endless;
    std::set<std::string> withoutLifetime, breathLifetimes;
    for (const auto& call : calls) {
        for (const std::string& what : call.unfollowed)
            unfollowed += "\n  " + call.where + ": the lifetime " + what;
        const bool none = std::any_of(call.lifetimes.begin(), call.lifetimes.end(),
                                      [](long ms) { return ms <= 0; });
        std::map<std::string, std::string> names; // name -> where it comes from
        for (const sSource& source : call.names) {
            if (source.kind == sSource::Name)
                names.emplace(source.text, call.where);
            else if (source.kind == sSource::Key)
                for (const auto& [value, where] :
                     dataValuesOf(std::set<std::string>{lower(source.text)}, "maps"))
                    names.emplace(value, where);
            else
                unfollowed += "\n  " + call.where + ": the name " + source.text;
            if (source.kind == sSource::Name && source.text == "Dragon_ul")
                for (long ms : call.lifetimes)
                    breathLifetimes.insert(std::to_string(ms));
        }
        if (!none)
            continue;
        for (const auto& [name, where] : names) {
            withoutLifetime.insert(name);
            PyroParticles::sParticleFileData file;
            const auto section = described.find(name);
            if (section == described.end() ||
                !readBuiltParticleFile(kBuiltData, section->second, file)) {
                endless += "\n  " + where + ": " + name + " cannot be read";
                continue;
            }
            std::string emitters;
            for (const std::string& emitter : endlessEmitters(file))
                emitters += (emitters.empty() ? "" : ", ") + emitter;
            if (!emitters.empty())
                endless += "\n  " + where + ": " + name + " (" + section->second +
                           ") never ends: its emitters " + emitters + " emit without end";
        }
    }
    EXPECT_TRUE(unfollowed.empty()) << "spawned effects the search cannot follow:" << unfollowed;
    // The search reaches the calls it must: literals, constants, a local set to -1 in one branch
    // and to a time in others, a member the class sets to a constant (the dragon's breath, which
    // has a lifetime of its own).
    EXPECT_GT(calls.size(), 50u);
    for (const char* name : {"SunShine", "GateGlow", "ResourceCollecting", "WarriorAttack"})
        EXPECT_EQ(withoutLifetime.count(name), 1u) << name;
    EXPECT_EQ(breathLifetimes, std::set<std::string>{"1200"});
    EXPECT_TRUE(endless.empty())
        << "effects the map spawns without a lifetime, which must end by themselves:" << endless;
}

} // namespace
