// The map object's removal fade and removal, clones, deletion by ownership, the highlight pulse,
// random animation phases and where a frame is drawn.
#include "mapTestKit.h"

#include "core/util/Random.h"
#include "core/util/cAllocator.h"
#include "core/util/strHash.h"

#include <new>

namespace {

using Map::cObject;

class ObjectLife : public MapTest {};

// Events carry a name as its hash, the same value that SetName stores in nameId, so a listener
// compares numbers and not text.
Game::cEvent NamedEvent(int type, const char* name)
{
    Game::cEvent e(type);
    e.nameId = static_cast<int32_t>(strHashSafe(name));
    return e;
}

// Follows one removal from start to end: OnLevelLoaded subscribes the object, an event with the
// matching name starts the fade, Update counts 1000 ms, and the update that completes them sends
// the events and returns true.
TEST_F(ObjectLife, ARemoveBlockEventFadesTheObjectOutAndRemovesIt)
{
    cObject& object = *Add("rock", 12);
    object.SetName("Rock1");
    // The name has to be set before OnLevelLoaded, because an object without remove-block names
    // does not subscribe at all.
    object.removeBlockName.Set("Bridge");
    object.SetFlag(Map::OBJECT_FOG_AREA, true);
    // The fractions show how the fog centre is made: 40.7 + 5 is reported as 45, where rounding
    // would give 46, and 60.2 - 5 as 55.
    object.x = 40.7f;
    object.y = 60.2f;
    object.fogAreaDeltaX = 5;
    object.fogAreaDeltaY = -5;
    object.fogAreaRadius = 90;
    object.fogAreaRadius2 = 45;
    object.OnLevelLoaded();
    for (int type : {GameEvent::DrivenAway, GameEvent::ObjectCompleted, GameEvent::ObjectGathered})
        EXPECT_TRUE(Subscribed(type, &object)) << type;
    // Drops whatever the setup sent, so the exact event list compared later holds only what the
    // removal produced.
    recorder.events.clear();

    registry.Notify(NamedEvent(GameEvent::ObjectCompleted, "Other"));
    EXPECT_FALSE(object.fading);
    registry.Notify(NamedEvent(GameEvent::ObjectCompleted, "Bridge"));
    ASSERT_TRUE(object.fading);
    // 600 ms pass before the second event. If that event restarted the fade, the 399 and 1 ms that
    // follow would not be enough to end it.
    object.Update(600);
    registry.Notify(NamedEvent(GameEvent::DrivenAway, "Bridge")); // does not restart the fade
    // 600 + 399 = 999, one millisecond short, so the object must still be there and must have sent
    // nothing.
    EXPECT_FALSE(object.Update(399));
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(object.Update(1));

    // The order counts: the fog opens first, then the removal is announced.
    ASSERT_EQ(recorder.Types(),
              (std::vector<int>{GameEvent::FogAreaOpens, GameEvent::ObjectRemoved}));
    const Game::cEvent& fog = recorder.events[0];
    EXPECT_EQ(fog.objectId, 12);
    EXPECT_EQ(fog.x, 45);
    EXPECT_EQ(fog.y, 55);
    EXPECT_EQ(fog.param0, 90);
    EXPECT_EQ(fog.param1, 45);
    // OpenFogArea puts its two arguments into param2 and param3, as FogAreasCopyAndOpenOnce shows,
    // so a removal opens the area with 0 and 0.
    EXPECT_EQ(fog.param2, 0);
    EXPECT_EQ(fog.param3, 0);
    EXPECT_EQ(fog.param4, 1);
    const Game::cEvent& removed = recorder.events[1];
    EXPECT_EQ(removed.objectId, 12);
    EXPECT_EQ(removed.nameId, object.nameId);
    // The fog flag is cleared by the opening, which keeps the same area from opening twice.
    EXPECT_FALSE(object.HasFlag(Map::OBJECT_FOG_AREA));
    // Removal only marks the object. Its memory is still valid here, and deleting it is a separate
    // step.
    EXPECT_TRUE(object.IsRemoved());
}

TEST_F(ObjectLife, OnlyTheThreeClearingEventsWithASetNameStartTheFade)
{
    struct Case {
        const char* block1;
        const char* block2;
        int type;
        const char* eventName; // null: name id 0
        bool fades;
    };
    // Either of the two names can match, each on its own. Type 25 carries the right name and still
    // must not start a fade, so the type is tested as well as the name.
    const Case cases[] = {
        {"Bridge", "", 83, "Bridge", true},
        {"", "Tree", 108, "Tree", true},
        {"Bridge", "", 25, "Bridge", false},
        {"Bridge", "", 27, nullptr, false},
        {"", "Tree", 27, nullptr, false}, // an empty name matches nothing
        {"", "", 27, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.block1) + "/" + c.block2 + " " + std::to_string(c.type));
        cObject object;
        object.removeBlockName.Set(c.block1);
        object.removeBlockName2.Set(c.block2);
        Game::cEvent e(c.type);
        // Id 0 is also what SetName stores for an empty name. The cases with an empty block name
        // therefore check that two missing names are not taken for a match.
        e.nameId = c.eventName ? static_cast<int32_t>(strHashSafe(c.eventName)) : 0;
        // OnEvent is called directly, so no subscription filters the event and the object's own
        // test of type and name is what decides.
        object.OnEvent(e);
        EXPECT_EQ(object.fading, c.fades);
    }
}

TEST_F(ObjectLife, AnObjectWithoutRemoveBlockNamesSubscribesNothingAndFindsItsParent)
{
    cObject& barn = *Add("barn", 3);
    barn.SetName("Barn1");
    cObject& child = *Add("child", 4);
    child.SetName("Child");
    // parentTag holds the name hash of the parent, not its object id. OnLevelLoaded looks the tag
    // up and stores the id it finds, 3 here, so the parent must already be on the map and named.
    child.parentTag = barn.nameId;
    child.OnLevelLoaded();
    EXPECT_EQ(child.parentId, 3);
    for (int type : {GameEvent::DrivenAway, GameEvent::ObjectCompleted, GameEvent::ObjectGathered})
        EXPECT_FALSE(Subscribed(type, &child));

    cObject& orphan = *Add("orphan", 5);
    orphan.parentTag = static_cast<int32_t>(strHashSafe("Nobody"));
    orphan.OnLevelLoaded();
    // A tag that no object answers to leaves -1, the value for no parent.
    EXPECT_EQ(orphan.parentId, -1);
}

TEST_F(ObjectLife, ACloneKeepsTheLookButNotTheIdentity)
{
    AddAnimations({{"Idle", 400}, {"Walk", 800}});
    cObject original;
    original.SetAnimationSlot(0, Core::gAnimationManager.Get("Idle"));
    original.SetAnimationSlot(1, Core::gAnimationManager.Get("Walk"));
    // The original plays slot 1 and its slot 0 is stopped at 300 ms. The clone must start over
    // with slot 0 running from 0, so each of these settings would show if it were copied.
    original.SetAnimation(1, false);
    original.anims[0].timer.value = 300;
    original.anims[0].Stop();
    original.id = 8;
    original.parentId = 2;
    original.SetName("Tree1");
    original.SetSubType("tree");
    original.layer = 6;
    // One flag that a clone keeps and two that it must lose. Removed and hovered describe the
    // state of a single object, not its look.
    original.SetFlag(Map::OBJECT_CLICKABLE | Map::OBJECT_REMOVED | Map::OBJECT_HOVERED, true);
    original.SetFlag(Map::OBJECT_HEAP_OWNED, false); // as if the factory made it in the arena

    cObject* clone = original.Clone();
    EXPECT_EQ(clone->currentAnim, 0);
    EXPECT_EQ(clone->anims[0].timer.value, 0);
    EXPECT_FALSE(clone->anims[0].timer.IsStopped());
    EXPECT_EQ(clone->anims[1].id, strHashSafe("Walk"));
    EXPECT_EQ(clone->id, -1);
    EXPECT_EQ(clone->parentId, -1);
    EXPECT_EQ(clone->nameId, 0);
    EXPECT_STREQ(clone->name.c_str(), "");
    EXPECT_STREQ(clone->subType.c_str(), "tree");
    EXPECT_EQ(clone->layer, 6);
    EXPECT_TRUE(clone->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_FALSE(clone->HasFlag(Map::OBJECT_REMOVED | Map::OBJECT_HOVERED));
    // A clone lives on the heap, so it is heap-owned even when its template is not.
    EXPECT_TRUE(clone->HasFlag(Map::OBJECT_HEAP_OWNED));
    Map::mapDeleteObject(clone); // freed (the leak checker would see it otherwise)
}

// Two ownership bits decide what mapDeleteObject does. ProbeObject writes to the journal when it
// is destroyed, so the journal shows which objects were really deleted and in what order.
TEST_F(ObjectLife, DeletionFollowsTheOwnershipBits)
{
    cArenaAllocator arena;
    // Arena-owned only: destroyed in place, its memory stays with the arena.
    void* memory = arena.Alloc(sizeof(ProbeObject));
    // Built by placement new in arena memory, so it may be destroyed but must not be passed to
    // delete.
    auto* inArena = new (memory) ProbeObject(&journal, "arena");
    // A new object counts as heap-owned from its constructor on. Left set, the bit would make the
    // deletion free memory that belongs to the arena.
    inArena->SetFlag(Map::OBJECT_HEAP_OWNED, false);
    Map::mapDeleteObject(inArena);
    // Neither bit: nothing happens.
    ProbeObject kept(&journal, "kept");
    // This one lives on the stack, and deleting it would destroy it twice. Its normal destruction
    // comes at the end of the test, after the journal has been compared, so it does not appear in
    // the list.
    kept.flags = 0;
    Map::mapDeleteObject(&kept);
    // Heap-owned: destroyed and freed.
    Map::mapDeleteObject(new ProbeObject(&journal, "heap"));
    EXPECT_EQ(Noted("deleted"), (std::vector<std::string>{"arena", "heap"}));
}

TEST_F(ObjectLife, TheHighlightPulsesThreeTimesThenClears)
{
    cObject object;
    object.SetHighlight(true);
    EXPECT_TRUE(object.IsHighlighted());
    // The overlay shows the pulse value from before each step: 0 at 0 ms, 1.0 at 500 ms.
    std::vector<uint32_t> seen;
    int elapsed = 0;
    // The limit of 10000 ms makes a highlight that never clears fail the checks below instead of
    // hanging the test.
    while (object.HasFlag(Map::OBJECT_HIGHLIGHTED) && elapsed < 10000) {
        object.UpdateAnimation(25);
        elapsed += 25;
        // Since the colour lags one step behind, the samples at 25, 275 and 525 ms show the pulse
        // of 0, 250 and 500 ms: 0, 0.5 and 1.0, which give red values of 0, 50 and 100.
        if (elapsed == 25 || elapsed == 275 || elapsed == 525)
            seen.push_back(object.overlayColor);
    }
    EXPECT_EQ(seen, (std::vector<uint32_t>{gColor(0, 0, 0, 50), gColor(50, 50, 25, 50),
                                           gColor(100, 100, 50, 50)}));
    // Three runs of 1000 ms (one step passes between runs).
    EXPECT_GE(elapsed, 3000);
    EXPECT_LE(elapsed, 3100);
    // After the last run the overlay is left at a resting colour, not at the last value of the
    // pulse.
    EXPECT_EQ(object.overlayColor, gColor(30, 30, 16, 50));
    EXPECT_FALSE(object.IsHighlighted());
}

// The random start phase is only for show, so it must not draw from the game state stream. A draw
// there would change later random results of the game.
TEST_F(ObjectLife, ARandomPhaseComesFromTheSilentStream)
{
    AddAnimations({{"Idle", 1000}});
    cObject object;
    object.SetAnimationSlot(0, Core::gAnimationManager.Get("Idle"));
    Random::Init(1234);
    const uint32_t gameState = Random::gGameState;
    // Step advances the copy it is given, so the test works out the next draw without touching the
    // real stream. Comparing the copy afterwards proves that SetAnimation drew exactly once.
    uint32_t silent = Random::gSilentState;
    // The draw is scaled from a range of 32768 to the period: a draw of 16384 would give 1000 *
    // 16384 / 32768 = 500 ms.
    const int expected = static_cast<int>(1000LL * Random::Step(silent) / 32768);
    object.SetAnimation(0, true);
    EXPECT_EQ(Random::gGameState, gameState);
    EXPECT_EQ(Random::gSilentState, silent);
    EXPECT_EQ(object.anims[0].timer.value, expected);
    object.SetAnimation(0, false);
    EXPECT_EQ(object.anims[0].timer.value, 0);
}

// With the side offset of 171, x is 100.4 + 10 * 2 + 171 = 291.4, placed at 291, and y is 50.6 - 4
// * 2 = 42.6, placed at 43. The slot offset is scaled with the object, the position is not, and
// the side offset applies to x alone.
TEST_F(ObjectLife, AFrameIsPlacedByPositionSlotOffsetScaleAndSideOffset)
{
    gameSetScreenValues(1366, 768, 171);
    cObject object;
    object.x = 100.4f;
    object.y = 50.6f;
    object.objectScale = 2.0f;
    const Map::sDrawContext context;
    Map::sFramePlacement p = object.GetFramePlacement(context, 10, -4);
    EXPECT_EQ(p.point.x, 291);
    EXPECT_EQ(p.point.y, 43);
    EXPECT_EQ(p.scaleX, 2.0f);
    EXPECT_EQ(p.scaleY, 2.0f);
    EXPECT_EQ(p.alpha, 255);

    object.fading = true;
    object.fadeTimer.SetPeriod(1000);
    object.fadeTimer.Start(0);
    // A quarter of the fade has passed, so three quarters of the opacity remain: 255 * 0.75 =
    // 191.25, cut to 191.
    object.Update(250);
    EXPECT_EQ(object.GetFramePlacement(context, 10, -4).alpha, 191);

    Map::sDrawContext shaken;
    // The context shifts the frame after scaling: x is 100.4 + 3 + 171 = 274.4, so 274, and y is
    // 50.6 - 7 = 43.6, so 44. Its scale multiplies the object's, 2 * 0.5 = 1.
    shaken.y = -7;
    shaken.x = 3;
    shaken.scaleX = 0.5f;
    object.fading = false;
    p = object.GetFramePlacement(shaken, 0, 0);
    EXPECT_EQ(p.point.x, 274);
    EXPECT_EQ(p.point.y, 44);
    EXPECT_EQ(p.scaleX, 1.0f);
}

TEST_F(ObjectLife, FogAreasCopyAndOpenOnce)
{
    cObject source;
    source.SetFlag(Map::OBJECT_FOG_AREA, true);
    source.fogAreaDeltaX = 4;
    source.fogAreaDeltaY = 9;
    source.fogAreaRadius = 70;
    source.fogAreaRadius2 = 30;
    cObject target;
    Map::mapCopyFogArea(&source, &target);
    // A null on either side does nothing. These calls come after the real copy, so the checks
    // below also show that the target kept what it had received.
    Map::mapCopyFogArea(nullptr, &target);
    Map::mapCopyFogArea(&source, nullptr);
    EXPECT_TRUE(target.HasFlag(Map::OBJECT_FOG_AREA));
    EXPECT_EQ(target.fogAreaDeltaY, 9);
    EXPECT_EQ(target.fogAreaRadius2, 30);

    recorder.events.clear();
    EXPECT_TRUE(target.OpenFogArea(500, 800));
    // The second opening returns false and sends nothing, which is why the recorder holds a single
    // event.
    EXPECT_FALSE(target.OpenFogArea(500, 800));
    ASSERT_EQ(recorder.Types(), (std::vector<int>{GameEvent::FogAreaOpens}));
    EXPECT_EQ(recorder.events[0].param2, 500);
    EXPECT_EQ(recorder.events[0].param3, 800);
}

} // namespace

namespace {

// Refuses the mouse: UpdateHover takes the answer as the hovered bit.
class ShyObject : public Map::cObject {
public:
    bool OnMouseOver(gPoint) override { return false; }
    // Only x is noted, which is enough to tell the two calls below apart, 1 and 5.
    void OnMouseMove(gPoint point) override { moves.push_back(point.x); }
    std::vector<int> moves;
};

TEST_F(ObjectLife, HoverAndReachability)
{
    cObject plain;
    // A plain object accepts the mouse, and hovering alone is enough to make it count as
    // highlighted.
    plain.UpdateHover(gPoint{1, 1});
    EXPECT_TRUE(plain.HasFlag(Map::OBJECT_HOVERED));
    EXPECT_TRUE(plain.IsHighlighted());

    ShyObject shy;
    shy.UpdateHover(gPoint{1, 1});
    EXPECT_FALSE(shy.HasFlag(Map::OBJECT_HOVERED));
    // The bit is forced on because this class never accepts the mouse. UpdateHover then treats the
    // object as already hovered and reports a move, so moves holds the 5 but not the 1 of the
    // first call.
    shy.SetFlag(Map::OBJECT_HOVERED, true);
    shy.UpdateHover(gPoint{5, 1});
    EXPECT_EQ(shy.moves, (std::vector<int>{5}));

    plain.id = 21;
    plain.SetName("Gate");
    recorder.events.clear();
    // The object names itself in the event by both id and name hash, so a listener can match on
    // either.
    plain.OnBecameReachable();
    ASSERT_EQ(recorder.Types(), (std::vector<int>{GameEvent::ObjectReachableAgain}));
    EXPECT_EQ(recorder.events[0].objectId, 21);
    EXPECT_EQ(recorder.events[0].nameId, plain.nameId);
}

} // namespace
