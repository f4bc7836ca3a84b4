// The game model's answers to events and actions: scores (one value at most per event), flying
// messages, clicks on queued and new subjects, hovers, hints for missing resources, blocked paths
// and missing huts, and the debug achievement.
#include "modelTestKit.h"

#include "core/util/Random.h"
#include "core/util/dbgLog.h"
#include "engine/base/strConvert.h"
#include "game/fx/cFlyingMessage.h"
#include "game/model/cAchievements.h"
#include "game/model/modelRules.h"
#include "game/objects/buildings/cBuilding.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include "game/hintArrowTargets.h"
#include "game/map/campaignDataKit.h"

namespace {

// Hand-built events go straight into model.OnEvent, and player actions go through Act. The answer
// is read where it lands: the score record, the queue, object flags, the hint marker's last
// target, the events collected in out, or the log. A test that needs its own ini text writes it to
// the work folder and calls iniFreeAll before anything reads it. Tables of cases run on one model,
// so whatever builds up between rows is either reset for each row or added up in the expectation.
class ModelEvents : public ModelTest {
protected:
    // The names become ids through mapNameId, the same call the tests use for objects. Kind,
    // amount and position keep the constructor's values, so a test that needs them sets them on
    // the returned copy.
    Game::cEvent Event(int type, const char* typeName, const char* subTypeName, int param0 = 0)
    {
        Game::cEvent event(type);
        event.typeId = Map::mapNameId(typeName);
        event.subTypeId = Map::mapNameId(subTypeName);
        event.param0 = param0;
        return event;
    }
    // The demo's score table read in place of the fixture's.
    void LoadDemoScores()
    {
        // Binary mode copies the demo's bytes unchanged, line ends included.
        std::ifstream demo(std::string(BRASK_SOURCE_DATA_DIR) + "/scores.ini", std::ios::binary);
        std::stringstream text;
        text << demo.rdbuf();
        work.Write("data/scores.ini", text.str());
        // Has to stand between the write and the load, or gameLoadScores could be served the
        // fixture's table from memory instead of the new file.
        iniFreeAll();
        gameLoadScores();
    }
};

TEST_F(ModelEvents, EachEventEarnsAtMostOneScore)
{
    StartPlaying();
    // Key 0 pays 1, key 1 pays 2 and so on, which leaves 0 free to mean that nothing was paid. A
    // second score added on top of the right one would show as a larger number.
    for (int i = 0; i < ScoreKey::Count; ++i)
        model.scoreValues[i] = 1 + i; // the score tells the key
    using namespace ScoreKey;
    // The first two rows share the subtype roadcrack and differ in the type, so the type has its
    // say before the subtype. Rows with the type "x" earn by their subtype alone. For types 30 and
    // 31 the same names stop earning once param0 is not 0.
    struct Case {
        int type;
        const char* typeName;
        const char* subType;
        int param0;
        int key; // -1: no score
    } cases[] = {
        {27, "brokenPath", "roadcrack", 0, roadcrack_repaired},
        {27, "building", "roadcrack", 0, building_repaired},
        {27, "brokenPath", "frozenPath", 0, frozenpath_repaired},
        {27, "obstacle", "dryTree", 0, dry_tree_fallen},
        {27, "statue", "statue3", 0, statue_repaired},
        {27, "totem", "arm", 0, totem_repaired},
        {27, "stoneman", "", 0, stoneman_repaired},
        {27, "x", "iceman", 0, stoneman_repaired},
        {27, "x", "well", 0, well_repaired},
        {27, "mermaidsea", "", 0, mermaidsea_free},
        {27, "witch12", "", 0, witch12_repaired},
        {27, "x", "redhood16", 0, redhood16_talk},
        {27, "x", "barrikada3", 0, barrikade},
        {27, "x", "torch", 0, turn_on_torch},
        {27, "x", "unknown", 0, -1},
        {30, "building", "barn", 0, building_upgraded},
        {30, "building", "barn", 1, -1},
        {31, "building", "cBuildingMine", 0, mine_built},
        {31, "building", "cBuildingMine", 2, -1},
        {39, "", "", 0, evil_root_destroyed},
        {83, "bonus", "obstacle", 0, removed_resource_obstacles},
        {83, "triplebonus", "", 0, triplebonus},
        {83, "bonus", "superboar", 0, superboar_away},
        {83, "superbonus", "", 0, superbonus},
        {83, "bonus", "goldbag", 0, collected_resource},
        {108, "creature", "scorpion", 0, scorpion_driven_away},
        {108, "bigspider", "", 0, bigspider_away},
        {108, "creature", "forestercrow", 0, forestercrow},
        {108, "creature", "evilfolks", 0, smallfolk_away},
        {108, "creature", "octopus", 0, octopus_away},
        {108, "creature", "rabbit", 0, -1},
        {137, "", "", 0, cave_searched},
        {213, "", "", 0, brother_cast},
        {239, "mermaidjail", "", 0, mermaid_unjailed},
        {243, "superbonus", "", 0, -1},
        {244, "whalegrid", "", 0, whalegrid_removed},
        {247, "whale", "", 0, whale_repaired},
        {254, "", "", 0, catch_wolf},
        {28, "", "", 0, -1},
    };
    for (const Case& c : cases) {
        // A fresh record for each row, so that levelScore holds the points of one event and not
        // the sum of the rows before it.
        model.scoreRecord = Game::cScoreRecord{};
        model.OnEvent(Event(c.type, c.typeName, c.subType, c.param0));
        EXPECT_EQ(model.scoreRecord.levelScore, c.key < 0 ? 0 : c.key + 1)
            << c.type << " " << c.typeName << " " << c.subType;
    }
}

TEST_F(ModelEvents, GatheredResourcesCountWithoutPoints)
{
    StartPlaying();
    // Every key pays something here, so a gathered resource that did earn points could not hide
    // behind a zero in the table.
    for (int i = 0; i < ScoreKey::Count; ++i)
        model.scoreValues[i] = 10;
    Game::cEvent added(79);
    added.resourceKind = ResourceKind::Ore;
    added.amount = 7;
    model.OnEvent(added); // param0 0: a resource added without gathering
    EXPECT_EQ(model.scoreRecord.gathered[ResourceKind::Ore], 0);
    // From here the same event counts as gathered: two posts of 7 make the 14 below, and the first
    // post with param0 0 adds nothing to it.
    added.param0 = 1;
    model.OnEvent(added);
    model.OnEvent(added);
    EXPECT_EQ(model.scoreRecord.gathered[ResourceKind::Ore], 14);
    EXPECT_EQ(model.scoreRecord.levelScore, 0);
    // A flag and not a count: it reads 1 after three Ore events. The Worker flag beside it stays 0
    // until an event of its own kind arrives.
    EXPECT_EQ(model.result.kindFlags[ResourceKind::Ore], 1);
    EXPECT_EQ(model.result.kindFlags[ResourceKind::Worker], 0);
    added.resourceKind = ResourceKind::Worker;
    model.OnEvent(added);
    EXPECT_EQ(model.result.kindFlags[ResourceKind::Worker], 1);
}

TEST_F(ModelEvents, TheDemoScoreTable)
{
    LoadDemoScores();
    StartPlaying();
    // The points are the figures of the demo's scores.ini, so a change to that file has to be made
    // here as well.
    struct Case {
        int type;
        const char* typeName;
        const char* subType;
        int points;
    } cases[] = {{27, "brokenPath", "roadcrack", 40},
                 {31, "building", "FoodGenerator", 100},
                 {83, "FoodBush", "bush", 10},
                 {27, "building", "barn", 50}};
    // The record is not reset between the rows, so the score climbs 40, 140, 150, 200 and total
    // follows it.
    int total = 0;
    for (const Case& c : cases) {
        model.OnEvent(Event(c.type, c.typeName, c.subType));
        total += c.points;
        EXPECT_EQ(model.scoreRecord.levelScore, total) << c.subType;
    }
}

// Every deed the score rules reward earns points in the demo: a level won by driving off
// creatures or by story deeds alone shows a task score above nothing.
TEST_F(ModelEvents, TheDemoScoreTableRewardsEveryDeed)
{
    LoadDemoScores();
    // Checks the loaded table itself, key by key, so a key left out of the demo's file is named by
    // its number even if no event in these tests reaches it.
    const int32_t* table = gameScoreTable();
    for (int key = 0; key < ScoreKey::Count; ++key)
        EXPECT_GT(table[key], 0) << "score key " << key;
    StartPlaying();
    // The type is bonus and not creature, so the subtype wolf has to be enough to earn the points.
    model.OnEvent(Event(108, "bonus", "wolf"));
    EXPECT_GT(model.scoreRecord.levelScore, 0);
}

// Asks modelFlyingMessageFor directly, without a map or a running level: the rules depend on the
// event alone. The return value tells whether anything floats, and the message is filled in
// through the pointer.
TEST_F(ModelEvents, FlyingMessageRules)
{
    // Type 65 needs both a kind and an amount, while type 42 shows its message even with amount 0.
    // Where the words speak of an object and not of a resource, the shown kind is 4 and the amount
    // 0. The row for 251 proves that this holds even when the event carries Food and 2.
    struct Case {
        int type;
        const char* typeName;
        const char* subType;
        int kind;
        int amount;
        int param0;
        const char* key; // null: none
        int shownKind;
        int shownAmount;
    } cases[] = {
        {65, "", "", ResourceKind::Food, 5, 0, "#FLYING_MESSAGE_PLUS", ResourceKind::Food, 5},
        {65, "", "", ResourceKind::None, 5, 0, nullptr, 0, 0},
        {65, "", "", ResourceKind::Food, 0, 0, nullptr, 0, 0},
        {110, "", "", ResourceKind::Gold, 3, 0, "#FLYING_MESSAGE_PLUS", ResourceKind::Gold, 3},
        {42, "", "", ResourceKind::Ore, 0, 0, "#FLYING_MESSAGE_PLUS", ResourceKind::Ore, 0},
        {27, "brokenPath", "roadcrack", 4, 0, 0, "#FLYING_MESSAGE_OBJECT_REPAIRED", 4, 0},
        {27, "totem", "", 4, 0, 0, "#FLYING_MESSAGE_TOTEM_DESTROYED", 4, 0},
        {27, "x", "barrikada2", 4, 0, 0, "#FLYING_MESSAGE_TOTEM_DESTROYED", 4, 0},
        {27, "x", "stoneXL", 4, 0, 0, "#FLYING_MESSAGE_TOTEM_REMOVED", 4, 0},
        {27, "fireforwell", "", 4, 0, 0, "#FLYING_MESSAGE_TOTEM_REMOVED", 4, 0},
        {27, "x", "dryTree", 4, 0, 0, nullptr, 0, 0},
        {27, "x", "dragon23", 4, 0, 0, nullptr, 0, 0},
        {30, "building", "barn", 4, 0, 0, "#FLYING_MESSAGE_OBJECT_UPGRADED", 4, 0},
        {30, "building", "barn", 4, 0, 1, nullptr, 0, 0},
        {31, "building", "barn", 4, 0, 0, "#FLYING_MESSAGE_OBJECT_BUILD", 4, 0},
        {136, "", "", ResourceKind::Gold, 2, 0, "#FLYING_MESSAGE_KEY_FOUND", ResourceKind::Gold, 2},
        {137, "", "", ResourceKind::None, 0, 0, "#FLYING_MESSAGE_CAVE_EMPTY", ResourceKind::None,
         0},
        {251, "", "", ResourceKind::Food, 2, 0, "#FLYING_MESSAGE_COLLECT_ITEM", 4, 0},
        {28, "", "", ResourceKind::Food, 2, 0, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.typeName + " " + c.subType);
        Game::cEvent event = Event(c.type, c.typeName, c.subType, c.param0);
        event.resourceKind = c.kind;
        event.amount = c.amount;
        event.x = 40;
        event.y = 50;
        sModelFlyingMessage message;
        // Compares the answer with whether the row names a key, so rows without a message are
        // checked too; their message is then left unread.
        ASSERT_EQ(modelFlyingMessageFor(event, &message), c.key != nullptr);
        if (!c.key)
            continue;
        EXPECT_STREQ(message.textKey, c.key);
        EXPECT_EQ(message.kind, c.shownKind);
        EXPECT_EQ(message.amount, c.shownAmount);
        // The message starts at the event's own point, whatever its type.
        EXPECT_EQ(message.point.x, 40);
        EXPECT_EQ(message.point.y, 50);
    }
}

TEST_F(ModelEvents, FlyingMessageTexts)
{
    // Only the one key is translated. The plus message still gives "+5" below, as its text is made
    // from the amount, while #MISSING shows what an unknown key gives.
    work.Write("data/translation.ini", "#FLYING_MESSAGE_OBJECT_REPAIRED=Repaired!\n");
    iniFreeAll();
    // Starts as neither an icon name nor null, so the first check can pass only if the call has
    // set it.
    const char* icon = "?";
    EXPECT_EQ(std::u16string(
                  modelFlyingMessageText("#FLYING_MESSAGE_PLUS", ResourceKind::Food, 5, &icon)),
              u"+5");
    EXPECT_STREQ(icon, "Food_Flying");
    modelFlyingMessageText("#FLYING_MESSAGE_PLUS", ResourceKind::Gold, 12, &icon);
    EXPECT_STREQ(icon, "Gold_Flying");
    EXPECT_EQ(
        std::u16string(modelFlyingMessageText("#FLYING_MESSAGE_OBJECT_REPAIRED", 4, 0, &icon)),
        u"Repaired!");
    // icon still named the gold picture before this call, so null here means that a message
    // without a resource clears it and does not just leave it alone.
    EXPECT_EQ(icon, nullptr);
    EXPECT_EQ(std::u16string(modelFlyingMessageText("#MISSING", 4, 0, &icon)), u"");
}

// The words that float over an object the player completes fit how it was completed: the demo's
// texts read for GameEvent::ObjectCompleted about campaign objects of every kind that posts it
// (mended, blown up, broken, opened, cleared) name no other way of completing it.
TEST_F(ModelEvents, EveryCompletionFloatsWordsThatFitIt)
{
    std::ifstream demo(std::string(BRASK_SOURCE_DATA_DIR) + "/translation.ini", std::ios::binary);
    std::stringstream texts;
    texts << demo.rdbuf();
    work.Write("data/translation.ini", texts.str());
    iniFreeAll();
    // Word stems in lower case, matched anywhere in the lowered text: "remov" finds both "removed"
    // and "removing". A new stem must not be part of a word that fits another way, or good texts
    // would fail.
    const std::map<std::string, std::vector<std::string>> ways = {
        {"mended", {"repair", "mend", "fix"}},
        {"built", {"built", "build"}},
        {"destroyed", {"destroy", "broke", "blown", "smash"}},
        {"opened", {"open", "free", "unlock"}},
        {"cleared", {"clear", "remov", "put out"}},
    };
    // The level and section point at a real campaign object, whose type and subtype are read from
    // the map and not repeated here. way has to be one of the keys of ways; with any other word
    // the stems of every way would be forbidden.
    struct Case {
        const char* what;
        int level;
        const char* section;
        const char* way;
    } cases[] = {
        {"the daughters' tent mended", 26, "DaughtersTent1", "mended"},
        {"a road crack mended", 1, "RoadCrack1", "mended"},
        {"the big bridge mended", 10, "Mega1", "mended"},
        {"the witch's totem blown up", 12, "Witch12", "destroyed"},
        {"a totem broken", 12, "Totem12", "destroyed"},
        {"a barricade broken down", 3, "Barricade1", "destroyed"},
        {"an ice stone broken", 24, "Ice1", "destroyed"},
        {"a mermaid's jail opened", 30, "Jail1", "opened"},
        {"the key door opened", 9, "Door1", "opened"},
        {"an evil stone taken away", 32, "Evil1", "cleared"},
        {"a fire put out with the well's water", 11, "Fire1", "cleared"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Kept in a local for the whole pass, because keys is looked up in it and used further
        // down.
        const campaignData::tIni map = campaignData::readIni(campaignData::levelMap(c.level));
        const auto* keys = campaignData::findSection(map, c.section);
        ASSERT_NE(keys, nullptr) << "no [" << c.section << "] on level " << c.level;
        // The type is required, and at() throws if the section lacks it. The subtype is optional
        // and becomes an empty name.
        Game::cEvent event = Event(GameEvent::ObjectCompleted, keys->at("type").c_str(),
                                   keys->count("subtype") ? keys->at("subtype").c_str() : "");
        sModelFlyingMessage message;
        ASSERT_TRUE(modelFlyingMessageFor(event, &message)) << "nothing floats";
        char utf8[256] = {};
        // The icon pointer may be null when the caller wants only the words.
        strWideToUtf8Buf(modelFlyingMessageText(message.textKey, 4, 0, nullptr), utf8, sizeof utf8);
        const std::string text = campaignData::lower(utf8);
        EXPECT_FALSE(text.empty()) << message.textKey << " has no words";
        // The object's own way is skipped, so its words are allowed but not demanded. For a jail
        // that is opened, a text with "destroy" in it fails, and one with none of the listed stems
        // passes.
        for (const auto& [way, words] : ways)
            for (const std::string& word : words)
                EXPECT_TRUE(way == c.way || text.find(word) == std::string::npos)
                    << "\"" << utf8 << "\" (" << message.textKey << ") says the object was " << way;
    }
}

TEST_F(ModelEvents, FlyingMessagesJoinTheMap)
{
    work.Write("data/translation.ini", "#FLYING_MESSAGE_OBJECT_REPAIRED=Repaired!\n");
    iniFreeAll();
    // Gives the Food icon an animation to show, which the hasIcon check below relies on.
    AddAnimations({{"Food_Flying", 100}});
    cMap::Init(0);
    StartPlaying();
    // Collects the flying messages in the order the map holds them. The checks on shown[0] and
    // shown[1] count on that order being the order in which the events were posted.
    const auto messages = [] {
        std::vector<Fx::cFlyingMessage*> found;
        for (int i = 0; i < gMap->Count(); ++i)
            if (auto* m = dynamic_cast<Fx::cFlyingMessage*>(gMap->At(i)))
                found.push_back(m);
        return found;
    };
    Game::cEvent delivered(65);
    delivered.resourceKind = ResourceKind::Food;
    delivered.amount = 5;
    delivered.x = 120;
    delivered.y = 340;
    model.OnEvent(delivered);
    delivered.resourceKind = ResourceKind::None;
    model.OnEvent(delivered); // kind 4: none
    delivered.resourceKind = ResourceKind::Food;
    delivered.amount = 0;
    model.OnEvent(delivered); // amount 0: none
    // This event has no resource to show, so its message carries the translated words and no icon.
    model.OnEvent(Event(27, "brokenPath", "roadcrack"));
    const std::vector<Fx::cFlyingMessage*> shown = messages();
    // Four events were posted and two of them float. The assertion stops the test before shown[0]
    // and shown[1] are read from a shorter list.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(std::u16string(shown[0]->text), u"+5");
    EXPECT_TRUE(shown[0]->hasIcon);
    EXPECT_EQ(shown[0]->x, 120.0f);
    EXPECT_EQ(shown[0]->y, 340.0f);
    EXPECT_EQ(std::u16string(shown[1]->text), u"Repaired!");
    EXPECT_FALSE(shown[1]->hasIcon);
    // The messages in shown live on the map, so nothing may read them from here on.
    cMap::Destroy();
    cMap::ReleaseFactoryAndFog();
}

TEST_F(ModelEvents, AQueuedSubjectThatCancelsByClickIsCancelled)
{
    StartPlaying();
    ClickSubject* subject = AddClickSubject(20, 400, 300);
    subject->cancellable = true;
    // Put in the queue directly and not by a click, so that the click below is the first one the
    // subject sees and its counters start from 0.
    queue.Add(subject->id, false, false);
    // A click on a queued subject tries to cancel first. When that succeeds the entry leaves the
    // queue and the subject is not asked to take an order, so clicks stays 0.
    Act(Game::ActionKind::ClickObject, subject->id);
    EXPECT_EQ(subject->cancels, 1);
    EXPECT_EQ(subject->clicks, 0) << "not ordered again";
    EXPECT_EQ(queue.Count(), 0);

    // One that does not cancel by a click is asked again but stays queued once.
    ClickSubject* other = AddClickSubject(21, 500, 300);
    queue.Add(other->id, false, false);
    Act(Game::ActionKind::ClickObject, other->id);
    // The subject is asked and accepts, yet its id is already queued, so no second entry is made.
    EXPECT_EQ(other->clicks, 1);
    EXPECT_EQ(queue.Count(), 1);
    Act(Game::ActionKind::ClickObject, 999); // no such object
    EXPECT_EQ(queue.Count(), 1);
}

TEST_F(ModelEvents, AnAcceptedSubjectNeedingTwoWorkersGoesToTheFront)
{
    StartPlaying();
    ClickSubject* a = AddClickSubject(20, 400, 300);
    ClickSubject* b = AddClickSubject(21, 450, 300);
    ClickSubject* refused = AddClickSubject(22, 500, 300);
    refused->accept = false;
    // The last argument makes this subject need two workers; the others use the default.
    ClickSubject* pair = AddClickSubject(23, 550, 300, 2);
    // The order of the clicks matters: a and b line up behind each other, the refused one is never
    // queued, and the pair, clicked last, jumps ahead. The queue goes from a, b to pair, a, b.
    for (const ClickSubject* s : {a, b, refused, pair})
        Act(Game::ActionKind::ClickObject, s->id);
    ASSERT_EQ(queue.Count(), 3);
    EXPECT_EQ(queue.At(0).objectId, pair->id);
    EXPECT_EQ(queue.At(1).objectId, a->id);
    EXPECT_EQ(queue.At(2).objectId, b->id);
}

TEST_F(ModelEvents, AnAcceptedIconClickQueuesItsOwner)
{
    StartPlaying();
    // Keeps the arguments of the icon click for the checks below and answers with the accept flag
    // it inherits, which decides whether the model queues it.
    struct Owner : ClickSubject {
        bool OnChildClick(int childId, int childSubTypeId, bool byPlayer) override
        {
            child = childId;
            childSubType = childSubTypeId;
            player = byPlayer;
            return accept;
        }
        int child = -1, childSubType = 0;
        bool player = false;
    };
    auto* owner = new Owner();
    owner->id = 40;
    gMap->AddObject(owner);
    // objectId is the clicked icon and objectId2 its owner. No object 41 is on the map: the id is
    // only handed on. The event's typeId reaches the owner as childSubTypeId.
    Game::cEvent click(34);
    click.objectId = 41;
    click.objectId2 = owner->id;
    click.typeId = Map::mapNameId("upgradeLevel");
    click.param1 = 1;
    model.OnEvent(click);
    EXPECT_EQ(owner->child, 41);
    EXPECT_EQ(owner->childSubType, Map::mapNameId("upgradeLevel"));
    EXPECT_TRUE(owner->player);
    ASSERT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.At(0).objectId, owner->id);
    // The same click again, with the owner already queued: accepting a second time must not add a
    // second entry.
    model.OnEvent(click);
    EXPECT_EQ(queue.Count(), 1) << "never twice";
}

TEST_F(ModelEvents, HoverMovesBetweenObjects)
{
    StartPlaying();
    ClickSubject* a = AddClickSubject(20, 400, 300);
    ClickSubject* b = AddClickSubject(21, 500, 300);
    Act(Game::ActionKind::HoverObject, a->id, 400, 300);
    EXPECT_TRUE(a->HasFlag(Map::OBJECT_HOVERED));
    // There is no HoverNone in between, so hovering b has to end the hover of a by itself and tell
    // it once through its mouse-out.
    Act(Game::ActionKind::HoverObject, b->id, 500, 300);
    EXPECT_TRUE(b->HasFlag(Map::OBJECT_HOVERED));
    EXPECT_FALSE(a->HasFlag(Map::OBJECT_HOVERED));
    EXPECT_EQ(a->mouseOuts, 1);
    Act(Game::ActionKind::HoverNone);
    EXPECT_FALSE(b->HasFlag(Map::OBJECT_HOVERED));
    EXPECT_EQ(b->mouseOuts, 1);

    // Set directly, without finishing any task. Both hover flags were cleared above, so a flag on
    // a after this could come only from the action below.
    model.state = Game::ModelState::TasksDone;
    Act(Game::ActionKind::HoverObject, a->id, 400, 300);
    EXPECT_FALSE(a->HasFlag(Map::OBJECT_HOVERED)) << "hovers only in states 1 and 2";
}

TEST_F(ModelEvents, AnUnpaidOrderShowsTheSourcesOfWhatIsMissing)
{
    // Objects find their section by name. Bag1 and Gen1 give Food, Mine1 and Bag3 give Ore, Bag2
    // gives Gold. Gate1 has a Food key too, but its type is no source and it must stay unlit.
    work.Write("data/maps/1/map.ini",
               "[Bag1]\ntype=bonus\nsubType=bag\nresource=Food\n"
               "[Gen1]\ntype=building\nsubType=FoodGenerator\nresource=Food\n"
               "[Mine1]\ntype=building\nsubType=cBuildingMine\nresource=Ore\n"
               "[Bag2]\ntype=bonus\nsubType=bag\nresource=Gold\n"
               "[Bag3]\ntype=bonus\nsubType=bag\nresource=Ore\n"
               "[Gate1]\ntype=brokenPath\nsubType=roadcrack\nresource=Food\n");
    iniFreeAll();
    StartPlaying();
    // Has to be on the map before the event, since the tests read from it where the hint pointed.
    Icon::cObjectHintMarker* marker = AddMarker();
    Map::cObject* bag1 = AddSource(30, "Bag1", 200, 340);
    Map::cObject* gen1 = AddSource(31, "Gen1", 900, 340);
    Map::cObject* mine1 = AddSource(32, "Mine1", 700, 340);
    Map::cObject* bag2 = AddSource(33, "Bag2", 250, 340);
    Map::cObject* bag3 = AddSource(34, "Bag3", 300, 340);
    Map::cObject* gate = AddSource(35, "Gate1", 150, 340); // its resource key is no product
    ClickSubject* subject = AddClickSubject(20, 400, 300);
    // Slots 1, 2 and 3 are Food, Ore and Gold. With the store below, Food lacks 5 - 2 = 3 and Ore
    // 2 - 2 = 0, so only the Food sources light up.
    subject->cost = Game::cResources{{0, 5, 2, 0}};
    store.amounts = Game::cResources{{0, 2, 2, 0}}; // Food 3 short, Ore enough

    Game::cEvent unpaid(113);
    unpaid.objectId = subject->id;
    model.OnEvent(unpaid);
    ASSERT_EQ(HeardCount(81), 1);
    EXPECT_EQ(out.events.back().resourceKind, ResourceKind::Food);
    EXPECT_TRUE(bag1->HasFlag(Map::OBJECT_HIGHLIGHTED));
    EXPECT_TRUE(gen1->HasFlag(Map::OBJECT_HIGHLIGHTED));
    for (const Map::cObject* o : {mine1, bag2, bag3, gate})
        EXPECT_FALSE(o->HasFlag(Map::OBJECT_HIGHLIGHTED)) << o->name.c_str();
    // Bag1 is about 200 from the subject and Gen1 about 500, so distance alone would have picked
    // the bag.
    EXPECT_EQ(hintLastTarget(*marker), gen1->id) << "a producing building before a nearer bonus";

    // Food and Ore missing: the nearest producing building of either.
    gameShowResourceSources(Game::cResources{{0, 1, 1, 0}});
    // One event for each missing kind: the one from before and two more for Food and Ore. The
    // argument is the shortage itself; the store's 2 Food and 2 Ore would have covered it if it
    // were a cost.
    EXPECT_EQ(HeardCount(81), 3);
    // Both Gen1 at x 900 and Mine1 at x 700 produce a missing kind, and the mine is the nearer.
    EXPECT_EQ(hintLastTarget(*marker), mine1->id);
    EXPECT_TRUE(bag3->HasFlag(Map::OBJECT_HIGHLIGHTED));
    // Gold only: no building makes it; the bonus.
    gameShowResourceSources(Game::cResources{{0, 0, 0, 4}});
    EXPECT_EQ(hintLastTarget(*marker), bag2->id);
}

TEST_F(ModelEvents, AnUnpaidUpgradeShowsTheSourcesOfItsNextLevel)
{
    work.Write("data/maps/1/map.ini", "[Bag1]\nresource=Food\n[Bag2]\nresource=Gold\n");
    iniFreeAll();
    StartPlaying();
    AddNamed(30, "bonus", "Bag1", 200, 340);
    AddNamed(31, "bonus", "Bag2", 250, 340);
    auto* building = new Map::cBuilding();
    building->id = 40;
    building->x = 500;
    building->y = 300;
    building->typeId = Map::mapNameId("building");
    // Each upgrade step has its own cost: 5 Food for the first and 3 Gold for the second. The
    // different kinds show in the events which of the two was read.
    building->operationTable.costs[OperationKind::Upgrade] = Game::cResources{{0, 5, 0, 0}};
    building->operationTable.costs[OperationKind::Upgrade2] = Game::cResources{{0, 0, 0, 3}};
    gMap->AddObject(building);
    ClickSubject* subject = AddClickSubject(20, 400, 300);
    // Far above the store in every kind, so the row for object 20 would show sources if the model
    // took the cost of something that is not a building.
    subject->cost = Game::cResources{{0, 9, 9, 9}};
    store.amounts = Game::cResources{{0, 2, 0, 3}};
    // upgradeLevel picks the cost: 0 the first, 1 the second, and 2 has no further step, so
    // nothing is missing. An empty list means that no source event may be posted.
    struct Case {
        int upgradeLevel;
        int32_t objectId;
        std::vector<int> missingKinds; // GameEvent::ShowResourceSource
    } cases[] = {
        {0, 40, {ResourceKind::Food}}, // OperationKind::Upgrade: Food 3 short
        {1, 40, {}},                   // OperationKind::Upgrade2: the Gold is there
        {2, 40, {}},
        {0, 20, {}}, // not a building
        {0, 99, {}}, // no object
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.upgradeLevel << " " << c.objectId);
        building->upgradeLevel = c.upgradeLevel;
        // Drops what the rows before have posted, so kinds holds the answer to this event alone.
        out.events.clear();
        Game::cEvent unpaid(114);
        unpaid.objectId = c.objectId;
        model.OnEvent(unpaid);
        std::vector<int> kinds;
        for (const Game::cEvent& e : out.events)
            if (e.type == GameEvent::ShowResourceSource)
                kinds.push_back(e.resourceKind);
        EXPECT_EQ(kinds, c.missingKinds);
    }
    // Gold falls from 3 to 1 against a cost of 3, so 2 are missing. The row with level 1 above was
    // silent because the store was enough; this proves that the second cost is really looked at.
    store.amounts = Game::cResources{{0, 2, 0, 1}};
    building->upgradeLevel = 1;
    out.events.clear();
    Game::cEvent unpaid(114);
    unpaid.objectId = building->id;
    model.OnEvent(unpaid);
    ASSERT_EQ(HeardCount(81), 1);
    EXPECT_EQ(out.events.back().resourceKind, ResourceKind::Gold) << "upgraded: the second cost";
}

TEST_F(ModelEvents, NearestOfTheFirstGroupElseOfTheRest)
{
    StartPlaying();
    Icon::cObjectHintMarker* marker = AddMarker();
    Map::cObject* near = AddNamed(30, "bonus", "Near", 200, 340);
    Map::cObject* far = AddNamed(31, "bonus", "Far", 900, 340);
    Map::cObject* mid = AddNamed(32, "bonus", "Mid", 600, 340);
    gArray<Map::cObject*> objects;
    // The order sets the groups: the count passed below takes that many objects from the front,
    // here far and mid, and leaves near for the rest.
    for (Map::cObject* o : {far, mid, near})
        objects.PushBack(o);
    // From x 100 near is 100 away and mid 500, yet mid wins, because the rest counts only when the
    // first group gives nothing.
    gameFindPathToObjects(gPoint{100, 340}, objects, 2);
    EXPECT_EQ(hintLastTarget(*marker), mid->id);
    // With a count of 0 the first group is empty and all three objects are the rest, so the
    // nearest of them is chosen.
    gameFindPathToObjects(gPoint{100, 340}, objects, 0);
    EXPECT_EQ(hintLastTarget(*marker), near->id);
    EXPECT_FALSE(gameShowHintMarker(999, false));
}

TEST_F(ModelEvents, NoPathPointsAtTheCheapestObstacle)
{
    SetSwitches("Game_Log_On_Playback=1\n");
    // The log has to be open and enabled before the event, as the test reads the compared path
    // lengths from it.
    dbgLogOpen("log.txt");
    dbgLogEnable();
    StartPlaying();
    Icon::cObjectHintMarker* marker = AddMarker();
    // A wall across the map at x 500 in two halves; the target lies beyond it.
    Map::cObject* upper = AddNamed(50, "obstacle", "Upper", 500, 190);
    Map::cObject* lower = AddNamed(51, "obstacle", "Lower", 500, 580);
    // With 200 to each side of their centres the halves cover y -10 to 390 and 380 to 780. They
    // overlap a little and leave no gap for a path.
    for (Map::cObject* half : {upper, lower}) {
        half->obstacleXS = 20;
        half->obstacleYS = 200;
        half->SetObstacle(true);
    }
    Map::cObject* target = AddNamed(52, "brokenPath", "Target", 800, 100);
    target->supports[0] = gPoint{0, 30};
    Game::cEvent noPath(112);
    noPath.objectId = target->id;
    model.OnEvent(noPath);
    // Only the cheaper half is lit. The way past y 190 to a target at y 100 is shorter than the
    // detour past y 580.
    EXPECT_TRUE(upper->HasFlag(Map::OBJECT_HIGHLIGHTED));
    EXPECT_FALSE(lower->HasFlag(Map::OBJECT_HIGHLIGHTED));
    EXPECT_EQ(hintLastTarget(*marker), upper->id);

    // Lines still held back would be missing from the text read next.
    dbgLogFlush();
    const std::string log = work.Read("log.txt");
    dbgLogClose();
    EXPECT_NE(log.find("********** PATH NOT FOUND (2 obstacles) ************"), std::string::npos)
        << log;
    // The two legs are measured again here, from the obstacle to the target and from the barn to
    // the obstacle, so the expected line follows the path finder and needs no fixed numbers. The
    // target's own position is used, without its support offset.
    const int toTarget =
        gPathFinder->PathLength(gPoint{500, 190}, gPoint{800, 100}, PATH_MODE_TERRAIN);
    const int fromBarn =
        gPathFinder->PathLength(gPoint{100, 300}, gPoint{500, 190}, PATH_MODE_TERRAIN);
    // The name, the sum, then the two legs: lengths of 310 and 420 would give "Upper - 730 (310 +
    // 420)".
    const std::string line = "Upper - " + std::to_string(toTarget + fromBarn) + " (" +
                             std::to_string(toTarget) + " + " + std::to_string(fromBarn) + ")";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    // The dearer obstacle is logged as well, though it is neither lit nor pointed at.
    EXPECT_NE(log.find("Lower - "), std::string::npos);
}

TEST_F(ModelEvents, AMissingWorkerKindPointsAtItsHut)
{
    StartPlaying();
    Icon::cObjectHintMarker* marker = AddMarker();
    // Has the right name but the wrong type and is added first, so a search by name alone would
    // stop here.
    AddNamed(60, "simple", "WarriorHut", 300, 300); // not a building
    Map::cObject* hut = AddNamed(61, "building", "WarriorHut", 400, 300);
    Map::cObject* other = AddNamed(62, "building", "ExorcistHut", 500, 300);
    Game::cEvent missing(116);
    // Neither building is named after this kind, so the marker keeps its -1, which means that it
    // has pointed at nothing yet.
    missing.typeId = Map::mapNameId("Cracksman");
    model.OnEvent(missing);
    EXPECT_EQ(hintLastTarget(*marker), -1) << "no hut of that kind";
    // The hut is found by name, the worker kind followed by "Hut": Warrior leads to WarriorHut.
    missing.typeId = Map::mapNameId("Warrior");
    model.OnEvent(missing);
    EXPECT_TRUE(hut->HasFlag(Map::OBJECT_HIGHLIGHTED));
    EXPECT_FALSE(other->HasFlag(Map::OBJECT_HIGHLIGHTED));
    EXPECT_EQ(hintLastTarget(*marker), hut->id);
}

TEST_F(ModelEvents, TheDebugAchievementActionGivesOneAchievement)
{
    std::string achievements;
    // One section for each achievement, with a goal of 100000, far above the 10000 that the action
    // adds.
    for (int i = 0; i < Game::kAchievementCount; ++i)
        achievements += "[ach" + std::to_string(i) + "]\nvalueToAchieve=100000\n";
    work.Write("data/interface/achievements.ini", achievements);
    iniFreeAll();
    gameLoadAchievements();
    StartPlaying();
    std::vector<int> before;
    // Progress is compared as a difference, so whatever the achievements hold once the level has
    // started does not matter.
    for (int i = 0; i < Game::kAchievementCount; ++i)
        before.push_back(gAchievements->entries.At(i).progress);
    // Opened only after StartPlaying, so that random draws made during the start are not counted
    // below.
    dbgLogOpen("log.txt");
    dbgLogEnable();
    // Steps a copy of the generator's state, which foretells the next number without using it up.
    // The action then draws the same one.
    uint32_t state = Random::gGameState;
    const int r = Random::Step(state);
    // Scales the draw to an index and rounds to the nearest: a draw of 16384 gives 16384 * 88 /
    // 32768 = 44.
    const int expected = static_cast<int>(std::lround(static_cast<float>(r) * 88.0f / 32768.0f));
    Act(Game::ActionKind::DebugAchievement);
    dbgLogFlush();
    const std::string log = work.Read("log.txt");
    dbgLogClose();
    for (int i = 0; i < Game::kAchievementCount; ++i)
        EXPECT_EQ(gAchievements->entries.At(i).progress - before[i], i == expected ? 10000 : 0) << i;
    // Counts the logged draws. Each search starts one character past the last hit, so the loop
    // moves on and ends at npos.
    size_t draws = 0;
    for (size_t at = log.find("[Random - "); at != std::string::npos;
         at = log.find("[Random - ", at + 1))
        ++draws;
    // A second draw would shift every random number the game takes afterwards.
    EXPECT_EQ(draws, 1u) << log;
    gameReleaseAchievements();
}

} // namespace
