// The regression inputs of the fuzz target fuzz_level_load (tests/fuzz/fuzz_level_load/: a level's
// map.ini, balance.ini, task.ini and sounds.ini, then data/person/persons.ini and
// data/creatures/whitewolf/whitewolf.ini, joined by zero bytes) played as the target plays them:
// every loading step, the first press, 300 steps of 25 ms with every object hovered and clicked at
// step 40, drawn every tenth step. In the sanitizer build nothing undefined happens on the way;
// every object's place stays one that converts to an integer. Each input says below whether its
// level loads and, when it does, the objects it holds; the replay holds that.
#include "fuzz/levelLoadPlay.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/model/cGameModel.h"
#include "game/scenario/levelScenario.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kInputLevel = 190;
constexpr float kIntegerEnd = 2147483648.0f; // 2^31: places below it convert to int32_t

// What each regression input gives: an input the loader no longer takes, or one that loads
// without the objects it is about, replays nothing of what it was kept for.
struct sLevelLoadInput {
    const char* file;                           // in tests/fuzz/fuzz_level_load/
    bool loads;                                 // whether its level loads (else it is refused)
    std::initializer_list<const char*> objects; // on the map once loaded
};
const sLevelLoadInput kLevelLoadInputs[] = {
    {"barn-worker-point-at-int-max", true, {"Barn1", "Food1"}},
};

class LevelLoadInputs : public LevelScenario {
protected:
    // Writes a data file of the test's own: each linked folder on its way becomes a folder of
    // links to the data set's entries, so that the data set itself is never written.
    void WriteDataFile(const std::string& relative, const std::string& bytes)
    {
        fs::path folder = work.Path();
        const fs::path parent = fs::path(relative).parent_path();
        for (const fs::path& part : parent) {
            folder /= part;
            if (!fs::is_symlink(folder))
                continue;
            const fs::path target = fs::read_symlink(folder);
            fs::remove(folder);
            fs::create_directories(folder);
            for (const fs::directory_entry& entry : fs::directory_iterator(target))
                fs::create_symlink(entry.path(), folder / entry.path().filename());
        }
        work.Remove(relative);
        work.Write(relative, bytes);
    }
    static void ExpectPlacesConvert(const char* when)
    {
        for (int i = 0; gMap && i < gMap->Count(); ++i) {
            const Map::cObject* object = gMap->At(i);
            EXPECT_LT(std::fabs(object->x), kIntegerEnd) << when << ": object " << object->id;
            EXPECT_LT(std::fabs(object->y), kIntegerEnd) << when << ": object " << object->id;
        }
    }
};

TEST_F(LevelLoadInputs, TheRegressionInputsPlayWithPlacesInTheIntegerRange)
{
    UseInterface();
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(BRASK_LEVEL_LOAD_INPUTS)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        found.push_back(name);
        const auto* said =
            std::find_if(std::begin(kLevelLoadInputs), std::end(kLevelLoadInputs),
                         [&name](const sLevelLoadInput& row) { return name == row.file; });
        if (said == std::end(kLevelLoadInputs)) {
            ADD_FAILURE() << "the input has no row saying whether its level loads";
            continue;
        }
        const std::string input = readFileBytes(entry.path());
        const std::vector<std::string> parts =
            levelLoadSplit(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            if (i < kLevelLoadLevelFiles)
                WriteLevelFile(kInputLevel, kLevelLoadFiles[i], parts[i]);
            else
                WriteDataFile(kLevelLoadFiles[i], parts[i]);
        }
        if (said->loads) {
            const bool loaded = LoadLevel(kInputLevel);
            EXPECT_TRUE(loaded) << "the row says its level loads";
            for (const char* object : said->objects)
                EXPECT_TRUE(loaded && gMap->FindByName(object)) << object << " loaded";
        } else {
            SCOPED_TRACE("the row says its level is refused");
            EXPECT_NONFATAL_FAILURE(LoadLevel(kInputLevel), "did not load");
        }
        // Played as the fuzz target plays it: whenever the loading left a model.
        if (gGameModel) {
            ExpectPlacesConvert("loaded");
            levelLoadPlay([this] { Step(); }, [this] { DrawFrame(); });
            ExpectPlacesConvert("played");
        }
        Leave();
    }
    for (const sLevelLoadInput& row : kLevelLoadInputs)
        EXPECT_EQ(std::count(found.begin(), found.end(), row.file), 1)
            << row.file << ": a row without its input";
}

} // namespace
