// Test level 115 played through: Workers carry the three key parts to the key door, which opens;
// the player rouses both lazy workers: Lazy1 walks to the chest, which leaves the map, Lazy2 to
// the barn, where one Worker joins; both tasks done, GameEvent::AllTasksCompleted ends the level.
// Another run: Workers open and empty the chest.
#include "game/scenario/levelScenario.h"

#include "game/map/mapSoundCapture.h"
#include "game/model/cGameModel.h"
#include "game/objects/creatures/quests/cChestGorn.h"
#include "game/objects/creatures/quests/cKeyDoor.h"
#include "game/objects/creatures/quests/cKeyPart.h"
#include "game/objects/creatures/scenes/cLazyWorker.h"
#include "game/rules/gameEvents.h"

#include <typeinfo>

namespace {

// Runs level 115 from loading onwards, driving it with clicks and waiting with RunUntil for
// events, stages or objects leaving the map. One test follows the way from the key parts over the
// door to the lazy workers and the level's end, the other the chest opened by Workers. Steps build
// on one another: a wait that times out stops the test, since the later checks need the state it
// brings. Events and sounds gather over the run, so their counts are totals.
class KeyDoorLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        UseFixtureLevel(115);
        ASSERT_TRUE(LoadLevel(115));
        ASSERT_TRUE(StartPlay());
        // Sounds from loading and starting the level are dropped, so the counts in the tests cover
        // the play alone.
        mapPlayedSounds().clear();
    }
};

TEST_F(KeyDoorLevel, TheKeyDoorOpensTheLazyWorkersLeaveAndTheLevelEnds)
{
    // The exact class is compared, so an object made as some subclass would fail here, where a
    // cast would let it through.
    EXPECT_EQ(typeid(*Find("Key1")), typeid(Map::cKeyPart));
    EXPECT_EQ(typeid(*Find("Chest1")), typeid(Map::cChestGorn));
    EXPECT_EQ(typeid(*Find("Lazy1")), typeid(Map::cLazyWorker));
    auto* door = Get<Map::cKeyDoor>("Door1");
    ASSERT_NE(door, nullptr) << "the factory's keydoor row";
    EXPECT_TRUE(door->isFlipX);
    EXPECT_FALSE(Click("Door1")) << "never clicked";

    for (const char* key : {"Key1", "Key2", "Key3"})
        Click(key);
    ASSERT_TRUE(RunUntil([&] { return Posted(GameEvent::KeyPartTaken).size() >= 1; }, 20000,
                         "the first part picked"));
    ASSERT_TRUE(RunUntil([] { return Gone("Food17"); }, 2000, "Food17 sent away"));
    ASSERT_TRUE(RunUntil([&] { return !Posted(GameEvent::KeyDoorOpened).empty(); }, 60000,
                         "the door opened"));
    EXPECT_EQ(Posted(GameEvent::KeyPartTaken).size(), 3u);
    EXPECT_EQ(door->partCount, 3);
    EXPECT_EQ(door->currentAnim, 4);
    EXPECT_EQ(mapSoundCount("KeyDoorOpen"), 1);
    std::vector<int32_t> carriers;
    for (const sScenarioEvent& e : Posted(GameEvent::KeyPartTaken))
        carriers.push_back(e.event.objectId2);
    for (int32_t carrier : carriers)
        EXPECT_NE(carrier, -1);
    for (const char* key : {"Key1", "Key2", "Key3"})
        EXPECT_TRUE(Gone(key)) << key;
    // The door must report its completion once, not once for each of the three parts brought to
    // it.
    const std::vector<int> doorEvents = TypesAbout("Door1", {GameEvent::ObjectCompleted});
    EXPECT_EQ(doorEvents.size(), 1u);
    EXPECT_TRUE(Posted(GameEvent::AllTasksCompleted).empty()) << "Lazy2 still lies about";

    // The player rouses both lazy workers.
    const size_t workers = Persons().size();
    // The head count is taken before the clicks, so the Worker who joins at the barn shows up
    // later as a difference of one.
    Click("Lazy1");
    Click("Lazy2");
    ASSERT_TRUE(RunUntil([&] { return Heard("Lazy2", GameEvent::ObjectCompleted); }, 30000,
                         "Lazy2 roused"));
    ASSERT_TRUE(RunUntil([] { return Gone("Lazy1") && Gone("Lazy2"); }, 30000, "both walked off"));
    EXPECT_TRUE(Gone("Chest1")) << "Lazy1 reached the chest";
    EXPECT_EQ(Posted(GameEvent::ScriptedSceneEnds).size(), 2u);
    EXPECT_EQ(Persons().size(), workers + 1) << "exactly one Worker joined at the barn";
    ASSERT_TRUE(RunUntil([&] { return !Posted(GameEvent::AllTasksCompleted).empty(); }, 5000,
                         "the tasks done"));
    EXPECT_TRUE(Posted(GameEvent::ShowQuestDialog).empty()) << "no quest dialog on level 115";
}

TEST_F(KeyDoorLevel, WorkersOpenAndEmptyTheChest)
{
    auto* chest = Get<Map::cChestGorn>("Chest1");
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(Blocked(560, 450));
    Click("Chest1");
    // Opening and emptying follow from a single click: the open stage is awaited first, and the
    // second job then runs without a further order.
    ASSERT_TRUE(
        RunUntil([chest] { return chest->stage == Map::CHEST_OPEN; }, 20000, "the chest opened"));
    EXPECT_FALSE(Blocked(560, 450)) << "the way is free";
    EXPECT_EQ(mapSoundCount("ChestOpening"), 1);
    ASSERT_TRUE(RunUntil([&] { return !Posted(GameEvent::HeartPicked).empty(); }, 20000,
                         "the chest emptied"));
    EXPECT_EQ(chest->stage, Map::CHEST_EMPTIED);
    EXPECT_FALSE(chest->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(Posted(GameEvent::HeartPicked)[0].event.objectId, chest->id);
    // HeartPicked marks the taking at the chest, and the bag still has to be carried home, hence a
    // wait of its own.
    ASSERT_TRUE(RunUntil([&] { return !Posted(GameEvent::HeartBroughtHome).empty(); }, 20000,
                         "the chest's bag brought home"));
}

} // namespace
