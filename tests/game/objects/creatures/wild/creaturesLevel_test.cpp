// Test level 111 played through: the props' clicks count towards their achievements, hovering
// the dog starts its action, the deer wanders inside its area in whole walking loops, the still
// deer never moves, the butterfly flies; the model's ambient-sound timer runs out once in each
// 15000 ms.
#include "game/scenario/levelScenario.h"

#include "game/model/cAchievements.h"
#include "game/model/cGameModel.h"
#include "game/objects/creatures/wild/cMovingButterfly.h"
#include "game/objects/creatures/wild/cMovingCreature.h"
#include "game/objects/creatures/wild/cSimpleCreature.h"

#include <cmath>
#include <typeinfo>

namespace {

// Loads and starts one fixture level, then checks its creatures by clicking, hovering and stepping
// the model. Objects are looked up by name, and the results are read from their public fields, the
// posted events and the global achievements. The achievements are loaded before the level and
// released after it is torn down. The ambient timer is watched from inside the map's update by a
// probe object, since it has been restarted by the time a step is over.
class CreaturesLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        gameLoadAchievements();
        UseFixtureLevel(111);
        ASSERT_TRUE(LoadLevel(111));
        ASSERT_TRUE(StartPlay());
    }
    void TearDown() override
    {
        LevelScenario::TearDown();
        gameReleaseAchievements();
    }
    static int Progress(int achievement)
    {
        return gAchievements->entries.At(static_cast<unsigned>(achievement)).progress;
    }
};

// Notes, during each map update, whether the ambient-sound timer has just run out.
class AmbientProbe : public Map::cObject {
public:
    // The map's animation update serves as a hook: each call appends one entry, so an index in
    // dueSteps is a step number.
    bool UpdateAnimation(int dt) override
    {
        dueSteps.push_back(gameAmbientSoundDue());
        return cObject::UpdateAnimation(dt);
    }
    std::vector<bool> dueSteps;
};

TEST_F(CreaturesLevel, PropClicksCountTowardsTheirAchievements)
{
    const struct {
        const char* name;
        int event;
        int achievement;
    } props[] = {
        {"Bell1", 127, 87},
        {"Hammer1", 125, 85},
        {"Window1", 126, 88},
        {"Helmet1", 128, 84},
    };
    for (const auto& prop : props) {
        SCOPED_TRACE(prop.name);
        // Progress is compared with its value just before the click, so the check does not depend
        // on where the count starts.
        const int before = Progress(prop.achievement);
        EXPECT_FALSE(Click(prop.name)) << "nothing is queued";
        EXPECT_EQ(Progress(prop.achievement), before + 1);
        EXPECT_EQ(PostedAbout(prop.name, prop.event).size(), 1u);
    }
    auto* helmet = Get<Map::cSimpleCreature>("Helmet1");
    ASSERT_NE(helmet, nullptr);
    EXPECT_EQ(helmet->parentId, Find("Barn1")->id) << "the helmet belongs to the barn";
    EXPECT_STREQ(Get<Map::cSimpleCreature>("Bell1")->sound.c_str(), "Bell");
    EXPECT_STREQ(Get<Map::cSimpleCreature>("Dog1")->sound.c_str(), "DogBark");
}

TEST_F(CreaturesLevel, HoveringTheDogStartsItsAction)
{
    auto* dog = Get<Map::cSimpleCreature>("Dog1");
    ASSERT_NE(dog, nullptr);
    // The dog must be idle first, otherwise an action already running could pass for the one that
    // hovering starts.
    ASSERT_TRUE(RunUntil([dog] { return !dog->inAction; }, 20000, "the dog idle"));
    EXPECT_TRUE(Hover("Dog1"));
    EXPECT_TRUE(dog->inAction);
    EXPECT_EQ(dog->currentAnim, 1);
    EXPECT_EQ(dog->phaseTimer.period, 600) << "Dog0_Act's length";
    RunUntil([dog] { return !dog->inAction; }, 2000, "the action over");
    EXPECT_EQ(dog->currentAnim, 0);
}

TEST_F(CreaturesLevel, TheDeerWandersInItsAreaAndTheStillDeerStays)
{
    auto* deer = Get<Map::cMovingCreature>("Deer1");
    auto* still = Get<Map::cMovingCreature>("Still1");
    auto* fly = Get<Map::cMovingButterfly>("Fly1");
    ASSERT_NE(deer, nullptr);
    ASSERT_NE(still, nullptr);
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(typeid(*deer), typeid(Map::cMovingCreature)) << "the factory's creature/moving row";
    EXPECT_EQ(typeid(*Find("Dog1")), typeid(Map::cSimpleCreature));
    int walks = 0;
    int32_t lastPeriod = -1;
    float flown = 0.0f;
    for (int ms = 0; ms < 60000; ms += kStepMs) {
        const float flyX = fly->x;
        Step();
        // Distances are summed without their sign, so flying back and forth adds up instead of
        // cancelling out.
        flown += std::fabs(fly->x - flyX);
        // The deer's area reaches 60 px to either side of x 500 and 30 px above and below y 450;
        // it is checked after every step.
        EXPECT_LE(std::fabs(deer->x - 500.0f), 60.0f) << Now();
        EXPECT_LE(std::fabs(deer->y - 450.0f), 30.0f) << Now();
        // A walk that starts lasts whole loops of Deer_Walk (800 ms).
        if (deer->activity >= 2 && deer->decisionTimer.value == 0 &&
            deer->decisionTimer.period != lastPeriod) {
            // A walk is counted on the step where its timer stands at 0 with a period unlike the
            // previous step's. Two walks in a row of equal length count once, so this is a lower
            // bound, which is enough for the check below.
            ++walks;
            EXPECT_EQ(deer->decisionTimer.period % 800, 0) << deer->decisionTimer.period;
        }
        lastPeriod = deer->decisionTimer.period;
        ASSERT_FLOAT_EQ(still->x, 700.0f);
        ASSERT_FLOAT_EQ(still->y, 450.0f);
    }
    EXPECT_GT(walks, 2) << "the deer walked";
    EXPECT_GT(flown, 50.0f) << "the butterfly flew";
}

TEST_F(CreaturesLevel, TheAmbientTimerRunsOutInOneStepOfEach15Seconds)
{
    auto* probe = new AmbientProbe();
    probe->id = 900;
    gMap->AddObject(probe);
    // 45000 ms are 1800 steps of 25 ms, room for three periods of 15000 ms wherever in its period
    // the timer stands at the start.
    Run(45000);
    std::vector<int> due;
    for (size_t i = 0; i < probe->dueSteps.size(); ++i)
        if (probe->dueSteps[i])
            due.push_back(static_cast<int>(i));
    // This has to stop the test on failure, because the lines below index the three entries.
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[1] - due[0], 600) << "15000 ms of 25 ms steps";
    EXPECT_EQ(due[2] - due[1], 600);
    EXPECT_FALSE(gameAmbientSoundDue()) << "restarted after the map's update";
}

} // namespace
