// The regression inputs of the fuzz target fuzz_level_load (tests/fuzz/fuzz_level_load/: a level's
// map.ini, balance.ini, task.ini and sounds.ini, then data/person/persons.ini and
// data/creatures/whitewolf/whitewolf.ini, joined by zero bytes) played as the target plays them:
// every loading step, the first press, 300 steps of 25 ms with every object hovered and clicked at
// step 40, drawn every tenth step. In the sanitizer build nothing undefined happens on the way;
// every object's place stays one that converts to an integer.
#include "fuzz/levelLoadPlay.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/model/cGameModel.h"
#include "game/scenario/levelScenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kInputLevel = 190;
constexpr float kIntegerEnd = 2147483648.0f; // 2^31: places below it convert to int32_t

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
    int inputs = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(BRASK_LEVEL_LOAD_INPUTS)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string input = readFileBytes(entry.path());
        const std::vector<std::string> parts =
            levelLoadSplit(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            if (i < kLevelLoadLevelFiles)
                WriteLevelFile(kInputLevel, kLevelLoadFiles[i], parts[i]);
            else
                WriteDataFile(kLevelLoadFiles[i], parts[i]);
        }
        ++inputs;
        if (!LoadLevel(kInputLevel))
            continue;
        ExpectPlacesConvert("loaded");
        levelLoadPlay([this] { Step(); }, [this] { DrawFrame(); });
        ExpectPlacesConvert("played");
        Leave();
    }
    EXPECT_GT(inputs, 0) << "the inputs are found";
}

} // namespace
