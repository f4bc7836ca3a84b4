// Stone walls and covers: the wall that ignores clicks and crumbles on a cast, the cave cover
// that goes with its block, and the giant cover that fades out and comes back.
#include "game/objects/barrierTestKit.h"

#include "game/objects/obstacles/barrierShared.h"
#include "game/objects/obstacles/cCaveCover.h"
#include "game/objects/obstacles/cGiantCover.h"
#include "game/objects/obstacles/cStoneWall.h"

namespace {

using Map::cCaveCover;
using Map::cGiantCover;
using Map::cStoneWall;

// Fixture that loads walls and covers into gMap from ini-like text, drives them with posted events
// and plays the level until a condition holds. The recorder also hears the three types added in
// SetUp, so a test can ask afterwards what was posted about an object.
class WallAndCoverTest : public BarrierTest {
protected:
    void SetUp() override
    {
        BarrierTest::SetUp();
        for (int type :
             {GameEvent::StoneManBrotherCast, GameEvent::Giant28Step, GameEvent::Unposted238})
            registry.Subscribe(type, &recorder);
    }
    // Later checks depend on these values: the position 500,390 is where the dust must appear and
    // which cells must be blocked, and layer 10 is the base for the dust's layer 11.
    cStoneWall* Wall(int id = 80)
    {
        cStoneWall* wall = Load<cStoneWall>(
            "Wall1", "stonewall", "stonewall",
            "x=500\ny=390\nlayer=10\nisObstacle=1\nobstacleXS=40\nobstacleYS=20\nboundXS=40\n"
            "boundYS=30\nsupportX=-70\nPerson_Repair_Time=1000\n",
            id);
        gMap->Sort();
        return wall;
    }
    // An empty blockname leaves the whole line out of the object's text, so a nameless cover is
    // one with no such key, not one with an empty value.
    template <class T> T* Cover(const char* typeText, const std::string& name, int id,
                                const std::string& blockname)
    {
        return Load<T>(name, typeText, typeText,
                       "x=300\ny=200\nlayer=30\nboundXS=50\nboundYS=50\n" +
                           (blockname.empty() ? std::string() : "blockname=" + blockname + "\n"),
                       id);
    }
    // Event 27 for a completed object of the name (nameId 0 for an empty one).
    void Completed(const char* name)
    {
        // Object id 99 is given to no wall or cover in these tests, so a cover can react to this
        // event only through nameId.
        gamePostEvent(GameEvent::ObjectCompleted, [&](Game::cEvent& e) {
            e.objectId = 99;
            e.nameId = Map::mapNameId(name);
        });
    }
    static void Post(int type)
    {
        // The empty filler leaves the event's fields at their starting values; the type alone has
        // to trigger the reaction.
        gamePostEvent(type, [](Game::cEvent&) {});
    }
};

TEST_F(WallAndCoverTest, TheStoneWallIgnoresClicksAndCrumblesOnTheCast)
{
    ClearLevelAndWorker("Worker", 400, 390);
    cStoneWall* wall = Wall();
    // The id is copied out because the wall is removed from the map before the test ends. After
    // that, only the id may be used to ask about it.
    const int id = wall->id;
    EXPECT_TRUE(wall->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_TRUE(Subscribed(GameEvent::StoneManBrotherCast, wall));
    EXPECT_TRUE(Subscribed(GameEvent::PersonArrived, wall)) << "the subject's events too";
    EXPECT_FALSE(wall->IsOperable());
    EXPECT_TRUE(wall->GetOperationCost(nullptr, nullptr, nullptr));
    EXPECT_STREQ(wall->GetHint(), "");
    // The second and third keys start as "x", so finding them null proves that the call overwrote
    // them and did not merely leave them alone.
    const char* keys[3] = {nullptr, "x", "x"};
    wall->GetHintKeys(&keys[0], &keys[1], &keys[2]);
    EXPECT_STREQ(keys[0], "#OBJECT_HINT_GET");
    EXPECT_EQ(keys[1], nullptr);
    EXPECT_EQ(keys[2], nullptr);
    // Food is put in the store first, so the unchanged 9 after the click shows that nothing was
    // charged, just as the target of -1 shows that no worker was sent.
    store.amounts = Game::cResources{{0, 9, 0, 0}};
    wall->OnClick(true);
    EXPECT_EQ(wall->operation.state, Game::OperationState::Idle) << "a click changes nothing";
    EXPECT_EQ(worker->target, -1);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 9);

    const Map::sDrawContext context;
    wall->Draw(&context); // standing: the subject's look
    Post(GameEvent::StoneManBrotherCast);
    EXPECT_TRUE(wall->crumbling);
    const std::vector<Map::cEffect*> dust = Effects("RepairDust_big");
    ASSERT_EQ(dust.size(), 1u);
    // One above the wall's own layer 10.
    EXPECT_EQ(dust[0]->layer, 11);
    EXPECT_EQ(dust[0]->lifetime, 1500);
    EXPECT_EQ(static_cast<int>(dust[0]->x), 500);
    wall->Draw(&context); // crumbling: fading out
    // A null context has to be accepted in the crumbling look too.
    wall->Draw(nullptr);
    // The cells stay blocked while the wall crumbles. They are freed only with its removal, as the
    // last check of the test shows.
    EXPECT_TRUE(Blocked(500, 390));
    // Clearing the record here limits the later check to what is posted from now until the wall is
    // gone.
    recorder.events.clear();
    // Play returns the milliseconds it took until the condition held, so the result is the length
    // of the crumbling. The lookup goes by id since the pointer may be dead by then.
    const int ms = Play([&] { return gMap->FindById(id) == nullptr; });
    EXPECT_EQ(ms, 2000);
    EXPECT_TRUE(PostedAbout(id, {25, 27}).empty()) << "gone without event 25";
    EXPECT_FALSE(Blocked(500, 390)) << "the map freed the cells";
}

// Two covers are loaded, one naming Cave1 and one naming no block. The second is the control: it
// must stay idle through each completion and still be on the map at the end.
TEST_F(WallAndCoverTest, TheCaveCoverGoesWithItsBlock)
{
    cCaveCover* cover = Cover<cCaveCover>("cavecover", "CaveCover1", 90, "Cave1");
    cCaveCover* nameless = Cover<cCaveCover>("cavecover", "CaveCover2", 91, "");
    EXPECT_STREQ(cover->blockname.c_str(), "Cave1");
    EXPECT_TRUE(cover->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_TRUE(Subscribed(GameEvent::ObjectCompleted, cover));
    EXPECT_EQ(cover->coverSounds.Entry(0).name.c_str(), std::string("CoverFall"));

    Completed("Other");
    Completed(""); // a nameless completion names no block, not even an empty one
    EXPECT_TRUE(cover->coverFadeTimer.IsStopped());
    EXPECT_TRUE(nameless->coverFadeTimer.IsStopped());
    EXPECT_EQ(barrierCoverFadeOutAlpha(*cover, cover->coverFadeTimer), 255);

    Completed("Cave1");
    EXPECT_FALSE(cover->coverFadeTimer.IsStopped());
    EXPECT_EQ(cover->coverFadeTimer.period, 2000);
    EXPECT_FALSE(cover->coverSounds.entries[0].actionTimer.IsStopped()) << "sound 0";
    // The sound is panned from the cover's own x, the 300 in its loaded text.
    EXPECT_EQ(cover->coverSounds.panX, 300);
    EXPECT_TRUE(nameless->coverFadeTimer.IsStopped());
    const Map::sDrawContext context;
    const int ms = Play([&] {
        // The lookup must come before Draw: once the map has dropped the cover, the pointer can no
        // longer be used.
        if (gMap->FindById(90) == nullptr)
            return true;
        cover->Draw(&context);
        return false;
    });
    EXPECT_EQ(ms, 2000);
    // Unlike the stone wall, which goes silently, the cover posts event 25 about itself on
    // removal, exactly once.
    EXPECT_EQ(PostedAbout(90, {25}), std::vector<int>{25});
    EXPECT_NE(gMap->FindById(91), nullptr);
}

// Alpha falls in a straight line from 255 to 0 over the period, with the fraction cut off. At 500
// of 2000 a quarter has passed, so 255 * 1500 / 2000 = 191.25 gives 191; 250 of 1000 is the same
// quarter.
TEST_F(WallAndCoverTest, CoverAlphaWhileFading)
{
    struct Case {
        const char* name;
        bool removalFade;
        int value, period;
        bool stopped;
        int alpha;
    };
    const Case cases[] = {
        {"idle", false, 0, 0, true, 255},
        {"a quarter of the cover fade", false, 500, 2000, false, 191},
        {"the end of the cover fade", false, 2000, 2000, false, 0},
        {"the removal fade first", true, 250, 1000, false, 191},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cCaveCover cover;
        Core::cTimer fade;
        fade.period = c.period;
        fade.value = c.value;
        // A fresh timer counts as stopped, which the idle case relies on. Clearing the flags makes
        // it count as running without playing any time.
        if (!c.stopped)
            fade.flags = 0;
        // The running timer moves to the removal fade and the cover's own fade is left idle. An
        // idle fade alone would give 255, so 191 can only come from the removal fade.
        if (c.removalFade) {
            cover.fading = true;
            cover.fadeTimer = fade;
            fade = Core::cTimer{}; // the cover's own fade idle
        }
        EXPECT_EQ(barrierCoverFadeOutAlpha(cover, fade), c.alpha);
    }
}

// The states run from SHOWN through FADING_OUT and GONE to FADING_IN and SHOWN_AGAIN; the last
// case skips the first fade. Each case loads a new cover under its own id. Covers of earlier cases
// stay on the map and hear the same events, but only the current one is checked.
TEST_F(WallAndCoverTest, TheGiantCoverFadesOutAndComesBack)
{
    struct Case {
        const char* name;
        bool completedFirst; // the block's 27 before the call
        int call;            // 236 or 238
    };
    const Case cases[] = {
        {"gone, back on 236", true, 236},
        {"gone, back on 238", true, 238},
        {"still shown, 236 restarts it from transparent", false, 236},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cGiantCover* cover = Cover<cGiantCover>("giantcover", "GiantCover" + std::to_string(id),
                                                id, "Cave1");
        ++id;
        for (int type :
             {GameEvent::ObjectCompleted, GameEvent::Giant28Step, GameEvent::Unposted238})
            EXPECT_TRUE(Subscribed(type, cover)) << type;
        EXPECT_TRUE(cover->HasFlag(Map::OBJECT_CLICKABLE));
        const Map::sDrawContext context;
        if (c.completedFirst) {
            Completed("Cave1");
            EXPECT_EQ(cover->coverState, Map::GIANTCOVER_FADING_OUT);
            EXPECT_FALSE(cover->HasFlag(Map::OBJECT_CLICKABLE));
            EXPECT_FALSE(cover->coverSounds.entries[0].actionTimer.IsStopped()) << "sound 0";
            const int ms = Play([&] {
                cover->Draw(&context);
                return cover->coverState == Map::GIANTCOVER_GONE;
            });
            EXPECT_EQ(ms, 2000);
            // The condition is never true, so this simply plays 500 ms more to show that GONE does
            // not change by itself.
            Play([] { return false; }, 500);
            EXPECT_EQ(cover->coverState, Map::GIANTCOVER_GONE) << "it stays gone";
            EXPECT_EQ(gMap->FindById(cover->id), cover) << "never removed";
        }
        Post(c.call);
        EXPECT_EQ(cover->coverState, Map::GIANTCOVER_FADING_IN);
        // Checked before any time is played. In the last case the cover was fully visible, yet its
        // fade still starts at 0.
        EXPECT_EQ(cover->coverFadeTimer.value, 0) << "from transparent";
        const int ms = Play([&] {
            cover->Draw(&context);
            return cover->coverState == Map::GIANTCOVER_SHOWN_AGAIN;
        });
        EXPECT_EQ(ms, 2000);
        // Fading out cleared the flag and fading in does not restore it, so the first two cases
        // end unclickable. The last case never faded out and keeps the flag.
        EXPECT_EQ(cover->HasFlag(Map::OBJECT_CLICKABLE), !c.completedFirst)
            << "an unclickable cover stays so";
        cover->Draw(&context);
    }
    cGiantCover* nameless = Cover<cGiantCover>("giantcover", "GiantCoverX", 120, "");
    Completed("");
    EXPECT_EQ(nameless->coverState, Map::GIANTCOVER_SHOWN) << "an empty blockname names nothing";
}

} // namespace
