// The map's shake, spawned effects and flying witch, the background with its caustics, and the
// object queries.
#include "mapTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/strHash.h"
#include "game/fx/cEffect.h"
#include "game/map/cBack.h"
#include "game/map/cObjectQuery.h"

namespace {

using Map::cObject;

// Steps the map by hand in milliseconds and reads back what changed: the shake's amplitude and
// timer, effects and a witch that join and leave, the background's choice of caustic, and the
// objects a query finds. The tests work on the global gMap and, for the witch, on a recorder that
// collects posted events. An object that is to go stays in the map until a later Update, so the
// removal tests step the map before they look it up again. The query, coordinate and child tests
// need no time steps.
class MapExtras : public MapTest {};

// The amplitude of each 70 ms swing until the map is still.
std::vector<int> ShakeSwings(cMap& map)
{
    std::vector<int> swings;
    // The cap of 100 swings ends the loop should the amplitude never reach 0. Two updates of 35 ms
    // make up one swing, so the timer has to add up across calls.
    for (int i = 0; i < 100 && map.shakeAmplitude != 0; ++i) {
        swings.push_back(map.shakeAmplitude);
        map.Update(35);
        map.Update(35);
    }
    return swings;
}

TEST_F(MapExtras, ShakesSwingAndDie)
{
    gMap->StartShake(true);
    EXPECT_EQ(ShakeSwings(*gMap), (std::vector<int>{15, -13, 11, -9, 8, -7, 6, -5, 4, -3, 2}));
    EXPECT_EQ(gMap->GetShakeOffset(), 0);
    gMap->StartShake(false);
    EXPECT_EQ(ShakeSwings(*gMap), (std::vector<int>{3, -2}));
}

// Five swings take 15 through -13, 11, -9 and 8 to -7. The extra 20 ms leave the timer in the
// middle of a swing, so the restart has to reset both amplitude and timer; with 20 ms left over,
// the 69 ms below would end the first swing early.
TEST_F(MapExtras, AShakeStartedDuringAnotherRestartsAtFullAmplitude)
{
    gMap->StartShake(true);
    for (int i = 0; i < 5; ++i)
        gMap->Update(70);
    EXPECT_EQ(gMap->shakeAmplitude, -7);
    gMap->Update(20);
    gMap->StartShake(true);
    EXPECT_EQ(gMap->shakeAmplitude, 15);
    EXPECT_EQ(gMap->shakeTimer.value, 0);
    gMap->Update(69);
    EXPECT_EQ(gMap->shakeAmplitude, 15);
}

TEST_F(MapExtras, TheDrawOffsetGrowsTowardsTheAmplitude)
{
    ProbeObject* probe = Add("p", 1);
    gMap->StartShake(true);
    struct Step {
        int dt;
        int offset; // amplitude x value / 70, truncated
    };
    // At 35 ms the offset is 15 x 35 / 70 = 7.5, cut to 7. The single millisecond after 69 ends
    // the swing: the amplitude turns to -13 and the timer to 0. Then 10 ms give -130 / 70 = -1.86,
    // cut towards zero to -1.
    const Step steps[] = {{0, 0}, {35, 7}, {34, 14}, {1, 0}, {10, -1}, {50, -11}, {5, -12}};
    for (const Step& s : steps) {
        gMap->Update(s.dt);
        EXPECT_EQ(gMap->GetShakeOffset(), s.offset) << "after " << s.dt;
        gMap->Draw();
        EXPECT_EQ(probe->drawnShakeY, s.offset);
    }
}

TEST_F(MapExtras, SpawnedEffectsTakeCountedIdsAndGoAfterTheirLifetime)
{
    // The counter is static and outlives a map, so it is set back here to make the names behind
    // the ids start at eff0.
    Map::cEffect::idCounter = 0;
    const gPoint at{120, 340};
    Map::cEffect* first = gMap->SpawnEffect("Dust", 5, 3000, at);
    Map::cEffect* second = gMap->SpawnEffect("Dust", 5, -1, at);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, static_cast<int32_t>(strHashSafe("eff0")));
    EXPECT_EQ(second->id, static_cast<int32_t>(strHashSafe("eff1")));
    EXPECT_EQ(first->layer, 5);
    EXPECT_EQ(first->x, 120.0f);
    EXPECT_EQ(first->y, 340.0f);
    EXPECT_EQ(first->lifetime, 3000);
    EXPECT_EQ(gMap->FindById(first->id), first);
    for (int type : {GameEvent::FeatherPicked, GameEvent::BerriesPicked}) {
        EXPECT_TRUE(Subscribed(type, first)) << type;
        EXPECT_TRUE(Subscribed(type, second)) << type;
    }
    EXPECT_FALSE(first->effect->IsStopped(true)); // started

    // The id is kept apart because the effect is deleted further down and its pointer can't be
    // read after that.
    const int32_t firstId = first->id;
    int elapsed = 0;
    // 119 updates of 25 ms stop one step short of the lifetime, so the next one lands on 3000
    // exactly.
    while (elapsed < 2975) {
        gMap->Update(25);
        elapsed += 25;
    }
    EXPECT_FALSE(first->effect->IsStopped(false)); // still playing
    gMap->Update(25);                                // 3000 ms: a soft stop
    EXPECT_TRUE(first->effect->IsStopped(false));
    ASSERT_EQ(gMap->FindById(firstId), first);
    // Its particles play out (this effect has none), then the map deletes it.
    for (int i = 0; i < 10 && gMap->FindById(firstId); ++i) {
        gMap->UpdateAnimations(25);
        gMap->Update(25);
    }
    EXPECT_EQ(gMap->FindById(firstId), nullptr);

    EXPECT_EQ(gMap->SpawnEffect("", 5, 100, at), nullptr);
    EXPECT_EQ(gMap->SpawnEffect(nullptr, 5, 100, at), nullptr);
}

// Remove on a playing effect stops it and leaves the object unmarked, so its particles can play
// out before the map drops it. One that holds no effect has nothing to wait for and is marked at
// once.
TEST_F(MapExtras, AnEffectsRemovalIsASoftStop)
{
    Map::cEffect* effect = gMap->SpawnEffect("Smoke", 1, 0, gPoint{1, 2});
    effect->Remove();
    EXPECT_FALSE(effect->IsRemoved());
    EXPECT_TRUE(effect->effect->IsStopped(false));
    Map::cEffect bare;
    bare.Remove();
    EXPECT_TRUE(bare.IsRemoved());
}

TEST_F(MapExtras, TheFlyingWitchJoinsWithoutAnIdFromHerFile)
{
    work.Write("data/flyingwitch/flyingwitch.ini", "[FlyingWitch]\nlayer=40\ny=300\n");
    // Clearing the events first leaves just those that the spawn itself posts.
    recorder.events.clear();
    cObject* witch = gMap->SpawnFlyingWitch();
    ASSERT_NE(witch, nullptr);
    EXPECT_EQ(witch->id, -1);
    EXPECT_EQ(witch->layer, 40);
    EXPECT_EQ(witch->y, 300.0f);
    EXPECT_STREQ(witch->name.c_str(), "FlyingWitch");
    EXPECT_EQ(gMap->Count(), 1);
    EXPECT_EQ(recorder.Types(), (std::vector<int>{GameEvent::ObjectJoinedMap}));
    witch->Remove();
    // Remove leaves the witch in the list; the update's purge takes her out, although she has no
    // id to be found by.
    gMap->Update(25);
    EXPECT_EQ(gMap->Count(), 0);
}

TEST_F(MapExtras, TheBackgroundShowsOnlyTheCausticOfItsLastAnimation)
{
    AddAnimations({{"Back0", 1000}, {"Back1", 1000}, {"Back2", 1000}});
    auto* back = new Map::cBack();
    for (int i = 0; i < 3; ++i)
        back->SetAnimationSlot(i, Core::gAnimationManager.Get(("Back" + std::to_string(i)).c_str()));
    back->id = 1;
    gMap->AddObject(back);
    cObject* caustics[3];
    for (int i = 0; i < 3; ++i) {
        caustics[i] = Add("caustic", 2 + i);
        // Slots count from 0 and caustic names from 1: slot 2 goes with BackCaustic3.
        caustics[i]->SetName(("BackCaustic" + std::to_string(i + 1)).c_str());
    }
    back->OnLevelLoaded();
    EXPECT_EQ(back->currentAnim, 2);
    EXPECT_FALSE(back->anims[2].timer.IsStopped());
    EXPECT_TRUE(caustics[0]->IsHidden());
    EXPECT_TRUE(caustics[1]->IsHidden());
    EXPECT_FALSE(caustics[2]->IsHidden());
    EXPECT_EQ(back->timer.period, 1000);
    EXPECT_TRUE(back->timer.IsStopped());

    back->SetAnimation(1, false);
    EXPECT_FALSE(caustics[1]->IsHidden());
    EXPECT_TRUE(caustics[2]->IsHidden());
    // The background never fades itself out.
    back->fading = true;
    back->fadeTimer.SetPeriod(10);
    back->fadeTimer.Start(0);
    EXPECT_FALSE(back->Update(50));
    EXPECT_FALSE(back->IsRemoved());
}

TEST_F(MapExtras, QueriesWalkTheDrawOrder)
{
    const int32_t tree = static_cast<int32_t>(strHashSafe("tree"));
    const int32_t bush = static_cast<int32_t>(strHashSafe("bush"));
    struct Spec {
        int id;
        int32_t type;
        const char* subType;
        int parent;
    };
    const Spec specs[] = {{1, tree, "oak", -1}, {2, bush, "oak", 1}, {3, tree, "pine", 1},
                          {4, tree, "oak", 3},  {5, tree, "oak", 1}};
    for (const Spec& s : specs) {
        // The id doubles as y, so after the sort the draw order is 1 to 5 and the expected lists
        // can be read as ids.
        cObject* o = Add("o", s.id, 0, 0, static_cast<float>(s.id));
        o->typeId = s.type;
        o->SetSubType(s.subType);
        o->parentId = s.parent;
    }
    gMap->Sort();
    // Calls next until it answers null; a query keeps its place between calls, so each object
    // turns up once.
    auto ids = [](auto&& next) {
        std::vector<int> found;
        while (cObject* o = next())
            found.push_back(o->id);
        return found;
    };
    cObjectQuery oaks("tree", "oak");
    EXPECT_EQ(ids([&] { return oaks.Next(); }), (std::vector<int>{1, 4, 5}));
    // A null subtype matches any: the pine, 3, joins the oaks 1, 4 and 5.
    cObjectQuery trees("tree", nullptr);
    EXPECT_EQ(ids([&] { return trees.Next(); }), (std::vector<int>{1, 3, 4, 5}));
    cObjectQuery skipping("tree", "");
    EXPECT_EQ(skipping.NextAfter()->id, 3); // the first object is skipped
    // Direct children only: 4 hangs under 3 and is left out, while 2 is found though it is a bush.
    mapChildQuery children(1);
    EXPECT_EQ(ids([&] { return children.Next(); }), (std::vector<int>{2, 3, 5}));

    // With the map gone, a query has to answer null instead of reading a list.
    cMap::Destroy();
    cObjectQuery none("tree", "oak");
    EXPECT_EQ(none.Next(), nullptr);
    mapChildQuery noChildren(1);
    EXPECT_EQ(noChildren.Next(), nullptr);
}

TEST_F(MapExtras, MapPointsMoveToTheScreenByTheSideOffsetAndTheContext)
{
    gameSetScreenValues(1366, 768, 171);
    Map::sDrawContext context;
    context.x = 2;
    context.y = -6;
    // x is 10 + 171 + 2 = 183 and y is 20 - 6 = 14. The float point below is rounded, not cut:
    // 10.6 + 173 = 183.6 gives 184.
    const gPoint p = mapToScreen(context, gPoint{10, 20});
    EXPECT_EQ(p.x, 183);
    EXPECT_EQ(p.y, 14);
    const gPoint f = mapToScreen(context, gPointF{10.6f, 19.4f});
    EXPECT_EQ(f.x, 184);
    EXPECT_EQ(f.y, 13);
}

TEST_F(MapExtras, FindingChildrenAndHidingThem)
{
    cObject* parent = Add("parent", 1);
    cObject* hint = Add("hint", 2);
    cObject* level = Add("level", 3);
    cObject* other = Add("other", 4);
    hint->SetSubType("hint");
    level->SetSubType("upgradeLevel");
    hint->parentId = level->parentId = 1;
    other->SetSubType("hint");
    // Children are matched by subtype, not by object name, and the number FindChild takes is the
    // hash of that subtype.
    EXPECT_EQ(parent->FindChildByName("hint"), hint);
    EXPECT_EQ(parent->FindChild(static_cast<int32_t>(strHashSafe("upgradeLevel"))), level);
    EXPECT_EQ(parent->FindChildByName(""), nullptr);
    EXPECT_EQ(other->FindChildByName("hint"), nullptr);
    parent->HideChildren();
    EXPECT_TRUE(hint->IsHidden());
    // HideChildren spares the upgradeLevel child; the last object stays visible because its parent
    // isn't 1.
    EXPECT_FALSE(level->IsHidden());
    EXPECT_FALSE(other->IsHidden());
}

} // namespace
