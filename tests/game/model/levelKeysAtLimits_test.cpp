// Keys of a level's objects, its balance and its tasks at the ends of the 32-bit range, held
// where they are read: positions, offsets and sizes in the window range, amounts and counts up
// to 10,000, times up to 10^9 ms, scales up to a hundredfold. The level is then played and drawn:
// in the sanitizer build the sums, products and conversions made of them stay defined.
#include "game/fx/cCaustic.h"
#include "game/fx/cDarkness.h"
#include "game/fx/cTree.h"
#include "game/fx/cWeather.h"
#include "game/interface/cLevelTask.h"
#include "game/interface/cLevelTaskContainer.h"
#include "game/model/cGameModel.h"
#include "game/objects/bonuses/cBonusPlace.h"
#include "game/objects/bonuses/cCatapult.h"
#include "game/objects/buildings/cAppleTree.h"
#include "game/objects/buildings/cBuildingMine.h"
#include "game/objects/buildings/cDaughtersTent.h"
#include "game/objects/buildings/cFishingPlace.h"
#include "game/objects/buildings/cFoodBush.h"
#include "game/objects/buildings/cWarehouse.h"
#include "game/objects/creatures/builders/cCastle.h"
#include "game/objects/creatures/errands/cWhiteWolf.h"
#include "game/objects/creatures/quests/cBatHeart.h"
#include "game/objects/creatures/quests/cJumpingHeart.h"
#include "game/objects/creatures/scenes/cWolf44.h"
#include "game/objects/creatures/wild/cGopher.h"
#include "game/objects/creatures/wild/cMovingCreature.h"
#include "game/objects/creatures/wild/cSimpleCreature.h"
#include "game/objects/creatures/witches/cWitch_47lvl.h"
#include "game/objects/obstacles/cArmDoor.h"
#include "game/objects/obstacles/cBrokenPathPatch.h"
#include "game/objects/obstacles/cSnowball.h"
#include "game/rules/cBalance.h"
#include "game/scenario/levelScenario.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The same number is used to write the files and to load the level, so the two cannot drift apart.
constexpr int kLimitsLevel = 191;

// The level's sections, each key at the value V.
std::string LimitsMap(const std::string& v)
{
    // Builds one section: its name, the fixed lines in head, a position of 300, 300, and then each
    // key from a list separated by single spaces. With v at 2147483647, "targetPosX targetPosY"
    // adds the lines targetPosX=2147483647 and targetPosY=2147483647. The value is captured by
    // reference, which is fine because the lambda is used only inside this function.
    const auto section = [&v](const char* name, const char* head, const char* keys) {
        std::string text = std::string("[") + name + "]\n" + head + "x=300\ny=300\n";
        for (const char* key = keys; *key;) {
            const char* end = key;
            while (*end && *end != ' ')
                ++end;
            // The range from key up to end is one key without its space, since end stops on the
            // space or on the closing zero.
            text += std::string(key, end) + "=" + v + "\n";
            // After a space the next key starts one further on. At the closing zero the pointer
            // must stay where it is, or the loop would read past the end of the string.
            key = *end ? end + 1 : end;
        }
        return text + "\n";
    };
    // Lines that must not change with v are placed in the head: the types, isBroken=1, and
    // upgradeLevel=10001, which is one above its limit in both rows. Numbered keys fill list
    // entries, but the numbering differs by object: targetX0 of White1 and target1X of Ball1 both
    // go to entry 0.
    return section("Castle1", "type=castle\n", "max_roses_count") +
           section("Wolf1", "type=wolf44\n", "ragnarX ragnarY") +
           section("White1", "type=WhiteWolf\n",
                   "targetX0 targetY0 wolfSupportX0 wolfSupportY0 obstacleSizeX0 obstacleSizeY0 "
                   "obstacleDeltaX0 obstacleDeltaY0 Person_Repair_Time_Food0") +
           section("Jump1", "type=heart\nsubType=JumpingHeart\n", "targetPosX targetPosY") +
           section("Bat1", "type=heart\nsubType=BatHeart\n", "target1X target1Y") +
           section("Tent1", "type=building\nsubType=DaughtersTent\n",
                   "girlanimDelta0x girlanimDelta0y") +
           section("Apple1", "type=appletree\n", "growingTimes") +
           section("Bush1", "type=FoodBush\n", "gatherValue") +
           section("Mine1", "type=building\nsubType=cBuildingMine\n", "resourceMax") +
           section("Fish1", "type=FishingPlace\n", "resourceMax") +
           section("Store1", "type=building\nsubType=warehouse\nupgradeLevel=10001\n",
                   "minuteReduce0 upgradeLevelMax") +
           section("Door1", "type=brokenPath\nsubType=armdoor\n", "effectOffsetX effectOffsetY") +
           section("Ball1", "type=Snowball\n", "target1X target1Y underlayX underlayY") +
           section("Witch1", "type=Witch_47lvl\n", "targetX targetY") +
           section("Cat1", "type=bonus\nsubType=catapult\n", "targetX targetY") +
           section("Place1", "type=bonusPlace\nresource=Gold\n", "resourceValue") +
           section("Moving1", "type=creature\nsubType=moving\n", "arealXS arealYS scale speed") +
           section("Simple1", "type=creature\nsubType=simple\n", "scale") +
           section("Gopher1", "type=gopher\n", "scale") +
           section("Dark1", "type=fx\nsubType=darkness\n", "radius radiusinner minspeed maxspeed") +
           section("Tree1", "type=simple\nsubType=tree\n", "RandomMax ScaleRandomMax scale") +
           section("Rain1", "type=fx\nsubType=rain\n", "period fadePeriod") +
           section("Patch1", "type=brokenPath\nsubType=roadcrack\nisBroken=1\n",
                   "heightMax Person_Repair_Time_Food") +
           section("Caustic1", "type=fx\nsubType=caustic\n", "objectScale");
}

// Adds nothing to the scenario fixture; it only gives the test its own suite name.
class LevelKeysAtLimits : public LevelScenario {};

TEST_F(LevelKeysAtLimits, AreHeldInTheirRangesAndTheLevelPlays)
{
    const struct {
        const char* value;
        // Each column is the expected result for one kind of key, not for one key, so many checks
        // below share a column. Coordinates end at 32767 and -32768, counts run from 0 to 10000,
        // amounts from -10000 to 10000, and colour offsets from 0 to 255. Signed times keep their
        // minus sign, plain times stop at 0.
        int32_t coord, count, amount, signedTime, time, caps, colourOffset;
        // The values are compared exactly, which works because the checks expect the very limits
        // that were put in and not results of arithmetic.
        float scale, speed, drift, fade;
    } rows[] = {
        {"2147483647", 32767, 10000, 10000, 1000000000, 1000000000, 10000, 255, 100.0f,
         32767.0f, 32767.0f, 1.0f},
        // An amount keeps its sign; a negative scale mirrors; a speed below 1 walks at 1; a cap
        // of none and no fade are the defaults.
        {"-2147483647", -32768, 0, -10000, -1000000000, 0, 30, 0, -100.0f, 1.0f, -32767.0f,
         0.2f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        const std::string v = row.value;
        // All three files are written again for each row before the level is loaded, so nothing
        // from the first value is left for the second.
        WriteLevelFile(kLimitsLevel, "map.ini", LimitsMap(v));
        // The level time is a normal 60000; only the Food cap takes the extreme value here. It
        // becomes 10000 in the first row and the default 30 in the second.
        WriteLevelFile(kLimitsLevel, "balance.ini",
                       "[Main]\ntLevelTime=60000\n\n[ResourcesMax]\nFood=" + v + "\n");
        WriteLevelFile(kLimitsLevel, "task.ini",
                       "[Task1]\ntype=collectResource\norder=1\nresource=Food\nresourceValue=" +
                           v + "\n");
        // The checks below use the objects directly, so the test stops here if the level did not
        // load.
        ASSERT_TRUE(LoadLevel(kLimitsLevel));

        EXPECT_EQ(Get<Map::cCastle>("Castle1")->maxRoses, row.count);
        EXPECT_EQ(Get<Map::cWolf44>("Wolf1")->ragnarX, row.coord);
        EXPECT_EQ(Get<Map::cWolf44>("Wolf1")->ragnarY, row.coord);
        const auto* white = Get<Map::cWhiteWolf>("White1");
        // The eight keys of White1 that end in X0 or Y0 fill the first entry of four lists, and
        // all of them follow the coordinate rule.
        for (const gPoint& p : {white->targets[0], white->wolfSupports[0], white->obstacleSizes[0],
                                white->obstacleDeltas[0]}) {
            EXPECT_EQ(p.x, row.coord);
            EXPECT_EQ(p.y, row.coord);
        }
        // Despite the word Time in its key, Person_Repair_Time_Food0 is a price, so it is held as
        // an amount and may be negative.
        EXPECT_EQ(white->prices[0], row.amount);
        EXPECT_EQ(Get<Map::cJumpingHeart>("Jump1")->targetPos.x, row.coord);
        EXPECT_EQ(Get<Map::cBatHeart>("Bat1")->targets[0].y, row.coord);
        EXPECT_EQ(Get<Map::cDaughtersTent>("Tent1")->girlX, row.coord);
        EXPECT_EQ(Get<Map::cDaughtersTent>("Tent1")->girlY, row.coord);
        // The word times means a number of rounds here, so the count limits apply: 10000 at the
        // top and 0 at the bottom.
        EXPECT_EQ(Get<Map::cAppleTree>("Apple1")->growingTimes, row.count);
        EXPECT_EQ(Get<Map::cFoodBush>("Bush1")->gatherValue, row.amount);
        EXPECT_EQ(Get<Map::cBuildingMine>("Mine1")->resourceMax, row.count);
        EXPECT_EQ(Get<Map::cFishingPlace>("Fish1")->resourceMax, row.count);
        const auto* store = Get<Map::cWarehouse>("Store1");
        // This is the one time value checked with a sign. It goes down to -1000000000, while the
        // rain's period below stops at 0.
        EXPECT_EQ(store->minuteReduce[0], row.signedTime);
        EXPECT_EQ(store->upgradeLevelMax, row.count);
        // The stored level is cut from 10001 to 10000 in both rows. In the second row
        // upgradeLevelMax is 0, so the level is not cut to that maximum when it is read.
        EXPECT_EQ(store->upgradeLevel, 10000) << "one replay per stored level, up to 10,000";
        EXPECT_EQ(Get<Map::cArmDoor>("Door1")->effectOffsetX, row.coord);
        const auto* ball = Get<Map::cSnowball>("Ball1");
        EXPECT_EQ(ball->targets[0].x, row.coord);
        EXPECT_EQ(ball->underlay.y, row.coord);
        // The target is kept as a float. Whole numbers of this size are exact in a float, so
        // comparing for equality is sound.
        EXPECT_EQ(Get<Map::cWitch_47lvl>("Witch1")->target.x, static_cast<float>(row.coord));
        EXPECT_EQ(Get<Map::cCatapult>("Cat1")->targetY, row.coord);
        EXPECT_EQ(Get<Map::cBonusPlace>("Place1")->resourceValue, row.amount);
        const auto* moving = Get<Map::cMovingCreature>("Moving1");
        EXPECT_EQ(moving->arealXS, row.coord);
        EXPECT_EQ(moving->objectScale, row.scale);
        // A walker's speed has a lower end of 1, so the negative value becomes 1. The darkness
        // speed below may be negative and goes down to -32767.
        EXPECT_EQ(moving->speed, row.speed);
        EXPECT_EQ(Get<Map::cSimpleCreature>("Simple1")->objectScale, row.scale);
        EXPECT_EQ(Get<Map::cGopher>("Gopher1")->objectScale, row.scale);
        const auto* dark = Get<Fx::cDarkness>("Dark1");
        EXPECT_EQ(dark->radius, row.coord);
        EXPECT_EQ(dark->radiusInner, row.coord);
        EXPECT_EQ(dark->maxSpeed, row.drift);
        const auto* tree = Get<Map::cTree>("Tree1");
        EXPECT_EQ(tree->randomMax, row.colourOffset);
        // The random part of the scale has the same limits as the scale itself, 100 either way,
        // and so it can be negative too.
        EXPECT_EQ(tree->scaleRandomMax, row.scale);
        EXPECT_EQ(tree->scale, row.scale);
        const auto* rain = Get<Fx::cShower>("Rain1");
        EXPECT_EQ(rain->period, row.time);
        // The fade is limited to 1 at the top, and the negative value gives the default 0.2
        // instead of 0.
        EXPECT_EQ(rain->fadePeriod, row.fade);
        const auto* patch = Get<Map::cBrokenPathPatch>("Patch1");
        EXPECT_EQ(patch->heightMax, row.coord);
        // The key's plain name, without a number, fills the Food cost of the Repair operation, and
        // it follows the amount rule like White1's price.
        EXPECT_EQ(patch->operationTable.Cost(OperationKind::Repair)[ResourceKind::Food],
                  row.amount);
        EXPECT_EQ(Get<Fx::cCaustic>("Caustic1")->objectScale, row.scale);
        ASSERT_NE(gBalance, nullptr);
        EXPECT_EQ(gBalance->caps[ResourceKind::Food], row.caps);
        // The count is checked before entry 0 is taken, so the lines below do not reach into an
        // empty list.
        ASSERT_TRUE(gLevelTasks && gLevelTasks->tasks.Count() == 1);
        const auto* task = dynamic_cast<Task::cCollectResource*>(gLevelTasks->tasks[0]);
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->amount, row.amount);

        // Played and drawn: every object's update, the walkers, the draws.
        Game::cAction press;
        // The start action is sent before the first step, so the steps below run on a started
        // level.
        press.kind = Game::ActionKind::LevelStart;
        press.flag = 1;
        gGameModel->OnAction(press);
        // The model is tested again before each step because the level may end on the way, and
        // then there is nothing left to step. Frames are drawn at steps 0, 20 and so on up to 180,
        // ten in a full run.
        for (int step = 0; step < 200 && gGameModel; ++step) {
            Step();
            if (step % 20 == 0)
                DrawFrame();
        }
        // Each row leaves its level, so the next one loads the same number from the new files.
        Leave();
    }
}

} // namespace
