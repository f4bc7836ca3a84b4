// The wandering creatures: the draws in order, the direction tables with their dead zone, the
// area, the factors that never walk, slot 9 and the butterfly's flights.
#include "game/objects/creatures/creatureTestKit.h"

#include "game/objects/creatures/wild/cMovingButterfly.h"
#include "game/objects/creatures/wild/cMovingCreature.h"

#include <cmath>

namespace {

// Fixture for the walking deer and the flying butterfly. Most tests drive UpdateAnimation by hand,
// since that is where decisions are drawn and positions move.
class MovingCreatureTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        AddAnimations({{"Deer_Idle", 1600}, {"Deer_Act", 1000}, {"Deer_Walk", 800},
                       {"Deer_Gone", 500}, {"Fly_Up", 300}, {"Fly_Down", 400}});
        // Slot 9 hides the creature when its animation ends, and a looping animation would never
        // end.
        Core::gAnimationManager.Get("Deer_Gone")->SetFlag(Core::ANIM_LOOP, false);
    }
    // The type is a parameter so that a butterfly can be built with the deer's keys and compared
    // with it from the same spot. The caller's keys come after the shared ones.
    template <class T = Map::cMovingCreature>
    T* Deer(const std::string& keys, int id = 20, const char* subType = "moving")
    {
        return Load<T>("Deer" + std::to_string(id), "creature", subType,
                       "x=500\ny=450\nanim0=Deer_Idle\nanim1=Deer_Act\nanim2=Deer_Walk\n"
                       "anim3=Deer_Walk\nanim4=Deer_Walk\nanim5=Deer_Walk\nanim6=Deer_Walk\n"
                       "anim9=Deer_Gone\n" +
                           keys,
                       id);
    }
    Map::cMovingButterfly* Fly(const std::string& keys, int id = 30)
    {
        return Load<Map::cMovingButterfly>("Fly" + std::to_string(id), "creature", "butterfly",
                                           "x=300\ny=550\nanim0=Fly_Up\nanim1=Fly_Down\n" + keys,
                                           id);
    }
    // Takes a time and hides the kit's Play, which takes a condition. Time passes in steps of 25
    // ms and a remainder costs a whole step: 40 ms runs two steps, 50 ms in all.
    static void Play(Map::cObject* object, int ms)
    {
        for (int t = 0; t < ms; t += 25) {
            object->UpdateAnimation(25);
            object->Update(25);
        }
    }
};

TEST_F(MovingCreatureTest, KeysAndDefaults)
{
    auto* deer = Deer("arealXS=60\narealYS=30\nidlePeriodMin=100\nidlePeriodMax=200\n"
                      "actionPeriodMin=300\nactionPeriodMax=400\nactivityFactor=4\nflipX=1\n");
    EXPECT_EQ(deer->arealXS, 60);
    EXPECT_EQ(deer->arealYS, 30);
    EXPECT_EQ(deer->actionPeriodMax, 400);
    EXPECT_EQ(deer->activityFactor, 4);
    EXPECT_TRUE(deer->isFlipX);
    EXPECT_FLOAT_EQ(deer->objectScale, 1.0f) << "scale 0 becomes 1";
    EXPECT_FLOAT_EQ(deer->speed, 30.0f) << "speed 0 becomes 30";
    EXPECT_FLOAT_EQ(deer->homeX, 500.0f);
    EXPECT_FLOAT_EQ(deer->homeY, 450.0f);
    EXPECT_EQ(deer->currentAnim, 0);
    EXPECT_FALSE(deer->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_GE(deer->decisionTimer.period, 100);
    EXPECT_LE(deer->decisionTimer.period, 200);

    // The home is the centre of the area, so moving the creature moves the area with it. Otherwise
    // the next walk would lead back around (500, 450).
    deer->SetPositionInt(gPoint{520, 460});
    EXPECT_FLOAT_EQ(deer->homeX, 520.0f) << "a set position is the new home";
    EXPECT_FLOAT_EQ(deer->homeY, 460.0f);
}

TEST_F(MovingCreatureTest, SeededDrawsAndAWalkToThePickedPoint)
{
    // Idle 0 ms: the first decision comes at the first update; a factor of 1000 walks unless
    // the activity draw is below 2.
    const std::string keys = "arealXS=60\narealYS=30\nactivityFactor=1000\nspeed=40\n";
    // A rehearsal with the same seed: it makes the calls the creature is expected to make, in the
    // same order and with the same bounds, to learn the values in advance. A draw added, dropped
    // or moved in the creature breaks the comparison.
    Random::Init(99);
    Random::getPeriod(0, 0, false);
    const int32_t activity = Random::get(1000, false);
    const float targetY = 450.0f + Random::getPeriodf(-30.0f, 30.0f, false);
    const float targetX = 500.0f + Random::getPeriodf(-60.0f, 60.0f, false);
    // Guards the test itself: a draw of 0 or 1 means no walk, and the checks below would then have
    // nothing to measure.
    ASSERT_GE(activity, 2) << "the seed walks";

    // Seeding again rewinds the generator, so the deer gets the values rehearsed above.
    Random::Init(99);
    Map::cMovingCreature* deer = nullptr;
    const std::vector<std::string> draws = LoggedDraws([&] {
        deer = Deer(keys);
        deer->UpdateAnimation(25);
    });
    EXPECT_EQ(draws, (std::vector<std::string>{"getPeriod", "get", "getPeriodf", "getPeriodf"}))
        << "a period at link; per decision the activity, then y before x";
    EXPECT_EQ(deer->activity, activity);
    const float dx = targetX - 500.0f;
    const float dy = targetY - 450.0f;
    // Distance over speed, in whole milliseconds: 50 units at speed 40 take 1250 ms. The fraction
    // is dropped, so the velocity is worked out from the shortened time and the walk still ends on
    // the target.
    const int32_t duration =
        static_cast<int32_t>(std::sqrt(dx * dx + dy * dy) / 40.0f * 1000.0f);
    EXPECT_EQ(deer->decisionTimer.period, duration) << "no sprite: not rounded to loops";
    EXPECT_FLOAT_EQ(deer->velocityX, dx * 1000.0f / static_cast<float>(duration));
    EXPECT_FLOAT_EQ(deer->velocityY, dy * 1000.0f / static_cast<float>(duration));
    EXPECT_GE(deer->currentAnim, 2);
    EXPECT_LE(deer->currentAnim, 6);

    // It arrives when the walk's period ends.
    Play(deer, duration - 25);
    // One step of 25 ms at 40 units a second covers 1 unit, which is the tolerance here.
    EXPECT_NEAR(deer->x, targetX, 1.0f);
    EXPECT_NEAR(deer->y, targetY, 1.0f);
}

TEST_F(MovingCreatureTest, DirectionTablesWithTheirDeadZone)
{
    // The deer stands at (500, 450) and y grows downwards. An offset of less than 10 on an axis
    // counts as none: for (505, 440) dx 5 is dropped and dy -10 remains, so it faces up in slot 2.
    // The deer has five slots and mirrors them for the left side; the butterfly has slot 1 for the
    // downward cases and slot 0 for the others, mirrored in the same way.
    const struct {
        float tx, ty;
        int slot;
        bool flip;
        int flySlot;
        bool flyFlip;
    } cases[] = {
        {505, 440, 2, false, 0, false},   // up
        {505, 460, 6, false, 1, false},   // down
        {500, 450, 6, false, 1, false},   // on the spot: down
        {520, 455, 4, false, 0, false},   // right
        {480, 445, 4, true, 0, true},     // left
        {520, 430, 3, false, 0, false},   // up-right
        {480, 430, 3, true, 0, true},     // up-left
        {520, 470, 5, false, 1, false},   // down-right
        {480, 470, 5, true, 1, true},     // down-left
        {510, 450, 4, false, 0, false},   // dx 10 leaves the dead zone
        {509.9f, 460, 6, false, 1, false}, // dx 9.9 stays in it
        {520, 440, 3, false, 0, false},   // dy 10 leaves it
        {520, 440.1f, 4, false, 0, false}, // dy 9.9 stays in it
        {490, 450, 4, true, 0, true},     // dx -10
    };
    auto* deer = Deer("");
    auto* fly = Deer<Map::cMovingButterfly>("", 21, "butterfly");
    // The butterfly must stand where the deer does, as both are measured against the same points.
    fly->SetPosition(gPointF{500, 450});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tx << ", " << c.ty);
        // The flip is first set to the wrong value, so the check passes only if GetDirectionTo
        // sets it itself, to false as well as to true.
        deer->SetFlipX(!c.flip);
        EXPECT_EQ(deer->GetDirectionTo(gPointF{c.tx, c.ty}), c.slot);
        EXPECT_EQ(deer->isFlipX, c.flip);
        fly->SetFlipX(!c.flyFlip);
        EXPECT_EQ(fly->GetDirectionTo(gPointF{c.tx, c.ty}), c.flySlot);
        EXPECT_EQ(fly->isFlipX, c.flyFlip);
    }
}

TEST_F(MovingCreatureTest, FactorsZeroAndOneNeverLeaveHome)
{
    // The missing key gives a factor of 0. Together with 1 and -3 it covers the factors that can't
    // draw the 2 needed for a walk.
    for (const char* factor : {"", "activityFactor=1\n", "activityFactor=-3\n"}) {
        SCOPED_TRACE(factor);
        auto* deer = Deer(std::string("arealXS=60\narealYS=30\nidlePeriodMin=100\n"
                                      "idlePeriodMax=200\n") +
                          factor);
        Random::Init(5);
        int decisions = 0;
        for (int t = 0; t < 20000; t += 25) {
            const int32_t before = deer->decisionTimer.value;
            deer->UpdateAnimation(25);
            // The timer's value falls only when a new period starts, so each fall counts as one
            // decision.
            decisions += deer->decisionTimer.value < before;
        }
        // Periods of at most 200 ms fit about 100 times into 20000 ms, so 50 leaves a wide margin.
        EXPECT_GT(decisions, 50) << "idle periods drawn again and again";
        EXPECT_FLOAT_EQ(deer->x, 500.0f);
        EXPECT_FLOAT_EQ(deer->y, 450.0f);
        EXPECT_EQ(deer->currentAnim, 0);
        EXPECT_LE(deer->activity, 0);
        // The next pass loads a deer with the same name and id, so this one has to go first.
        gMap->DeleteAll();
    }
}

TEST_F(MovingCreatureTest, TheAreaHoldsTheCreature)
{
    // An area of 0 walks home: it stays put.
    auto* still = Deer("activityFactor=1000\n");
    // With no area the picked point is the home itself, so even a factor that nearly always walks
    // covers no distance.
    Random::Init(11);
    Play(still, 10000);
    EXPECT_FLOAT_EQ(still->x, 500.0f);
    EXPECT_FLOAT_EQ(still->y, 450.0f);

    // A walk that would leave the area is clamped to its edge.
    auto* deer = Deer("arealXS=60\narealYS=30\nidlePeriodMin=5000\nidlePeriodMax=5000\n", 21);
    // The velocity is set by hand, and the idle period of 5000 ms keeps a decision from replacing
    // it. 100 ms at 1000 a second would reach x 600 and y 350; the area of 60 by 30 around (500,
    // 450) holds it at 560 and 420.
    deer->velocityX = 1000.0f;
    deer->velocityY = -1000.0f;
    deer->UpdateAnimation(100);
    EXPECT_FLOAT_EQ(deer->x, 560.0f);
    EXPECT_FLOAT_EQ(deer->y, 420.0f);
    // The same for the opposite edges: 560 - 500 = 60 is held at 440, and 420 + 500 = 920 at 480.
    deer->velocityX = -5000.0f;
    deer->velocityY = 5000.0f;
    deer->UpdateAnimation(100);
    EXPECT_FLOAT_EQ(deer->x, 440.0f);
    EXPECT_FLOAT_EQ(deer->y, 480.0f);
}

TEST_F(MovingCreatureTest, SlotNineEndedHidesIt)
{
    // The idle period of a minute keeps a decision from switching the animation before slot 9 has
    // ended.
    auto* deer = Deer("idlePeriodMin=60000\nidlePeriodMax=60000\n");
    deer->PlayAnimation(Map::MOVING_SLOT_HIDE);
    // Deer_Gone lasts 500 ms: after 475 it still plays, and the next 50 carry it past the end.
    Play(deer, 475);
    EXPECT_FALSE(deer->IsHidden());
    Play(deer, 50);
    EXPECT_TRUE(deer->IsHidden());
}

TEST_F(MovingCreatureTest, TheButterflyFliesFromTheFirstUpdateAndBothGoOnAfterTheEnd)
{
    Random::Init(3);
    Map::cMovingButterfly* fly = nullptr;
    std::vector<std::string> draws = LoggedDraws([&] {
        // The idle period of 9000 ms would hold a deer still. It shows here that the butterfly
        // doesn't wait for it.
        fly = Fly("arealXS=80\narealYS=40\nspeed=50\nidlePeriodMin=9000\nidlePeriodMax=9000\n");
    });
    // The idle period is drawn although the butterfly replaces it with 1 ms. The draw belongs to
    // the sequence: without it, later seeded values would shift.
    EXPECT_EQ(draws, std::vector<std::string>{"getPeriod"}) << "the creature's idle draw";
    EXPECT_EQ(fly->decisionTimer.period, 1);
    // Two draws make up the decision, both for the point. A butterfly always flies on, so it needs
    // no activity draw.
    draws = LoggedDraws([&] { fly->UpdateAnimation(25); });
    EXPECT_EQ(draws, (std::vector<std::string>{"getPeriodf", "getPeriodf"})) << "no activity draw";
    EXPECT_TRUE(fly->velocityX != 0.0f || fly->velocityY != 0.0f);
    EXPECT_GT(fly->decisionTimer.period, 1);

    // After the level's end only UpdateAfterLevelEnd runs: the flights go on.
    const float startX = fly->x;
    const float startY = fly->y;
    for (int t = 0; t < 3000; t += 25)
        fly->UpdateAfterLevelEnd(25);
    EXPECT_TRUE(fly->x != startX || fly->y != startY);
    // The flights after the end keep to the same area, 80 by 40 around the home.
    EXPECT_LE(std::fabs(fly->x - 300.0f), 80.0f);
    EXPECT_LE(std::fabs(fly->y - 550.0f), 40.0f);

    // So do the deer's decisions and walks.
    auto* deer = Deer("arealXS=60\narealYS=30\nactivityFactor=1000\n", 21);
    // Without idle keys the first decision comes at once. With a factor of 1000 a draw below 2 is
    // rare, and three seconds leave room for another decision.
    for (int t = 0; t < 3000; t += 25)
        deer->UpdateAfterLevelEnd(25);
    EXPECT_TRUE(deer->x != 500.0f || deer->y != 450.0f);
}

} // namespace
