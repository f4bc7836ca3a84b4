// The regression inputs of the fuzz target fuzz_level_load (tests/fuzz/fuzz_level_load/: a level's
// map.ini, balance.ini, task.ini and sounds.ini, then data/person/persons.ini and
// data/creatures/whitewolf/whitewolf.ini, joined by zero bytes) played as the target plays them:
// every loading step, the first press, 300 steps of 25 ms with every object hovered and clicked at
// step 40, drawn every tenth step. In the sanitizer build nothing undefined happens on the way;
// every object's place stays one that converts to an integer.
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
constexpr int kInputSteps = 300;
constexpr int kInputClickStep = 40;
constexpr int kInputDrawEvery = 10;
constexpr float kIntegerEnd = 2147483648.0f; // 2^31: places below it convert to int32_t
const char* const kInputFiles[] = {"map.ini", "balance.ini", "task.ini", "sounds.ini",
                                   "data/person/persons.ini",
                                   "data/creatures/whitewolf/whitewolf.ini"};

// The input's parts between its zero bytes (missing ones empty), as the target splits it.
std::vector<std::string> SplitInput(const std::string& input)
{
    std::vector<std::string> parts;
    size_t at = 0;
    for (size_t i = 0; i < std::size(kInputFiles); ++i) {
        const size_t zero = at < input.size() ? input.find('\0', at) : std::string::npos;
        const size_t end = zero == std::string::npos ? input.size() : zero;
        parts.push_back(at < input.size() ? input.substr(at, end - at) : std::string());
        at = end < input.size() ? end + 1 : input.size();
    }
    return parts;
}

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
    // The view's action of the kind on every object, at its place (the list walked by index:
    // objects may come and go meanwhile).
    static void ActOnEveryObject(int kind)
    {
        for (int i = 0; gMap && gGameModel && i < gMap->Count(); ++i) {
            const Map::cObject* object = gMap->At(i);
            Game::cAction action;
            action.kind = kind;
            action.objectId = object->id;
            action.x = static_cast<int32_t>(object->x);
            action.y = static_cast<int32_t>(object->y);
            action.flag = kind == Game::ActionKind::ClickObject ? 1 : 0;
            gGameModel->OnAction(action);
        }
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
        const std::vector<std::string> parts = SplitInput(readFileBytes(entry.path()));
        for (size_t i = 0; i < 4; ++i)
            WriteLevelFile(kInputLevel, kInputFiles[i], parts[i]);
        for (size_t i = 4; i < parts.size(); ++i)
            WriteDataFile(kInputFiles[i], parts[i]);
        ++inputs;
        if (!LoadLevel(kInputLevel))
            continue;
        ExpectPlacesConvert("loaded");
        Game::cAction press;
        press.kind = Game::ActionKind::LevelStart;
        press.flag = 1;
        gGameModel->OnAction(press);
        for (int step = 0; step < kInputSteps && gGameModel; ++step) {
            if (step == kInputClickStep) {
                ActOnEveryObject(Game::ActionKind::HoverObject);
                ActOnEveryObject(Game::ActionKind::ClickObject);
            }
            Step();
            if (step % kInputDrawEvery == 0)
                DrawFrame();
        }
        ExpectPlacesConvert("played");
        Leave();
    }
    EXPECT_GT(inputs, 0) << "the inputs are found";
}

} // namespace
