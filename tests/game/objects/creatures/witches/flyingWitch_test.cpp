// The flying witch: her node animation read from her keys, the passes back and forth that turn
// exactly at the ends of the track "normal" (the first pass ends at the animation's duration),
// the copies made anew from her random state at each turn, her flight after the level's end,
// and a witch without an animation, who neither moves nor draws.
#include "game/objects/creatures/creatureTestKit.h"

#include "core/anim/N_Animation.h"
#include "core/anim/N_Key.h"
#include "engine/app/appClock.h"
#include "game/objects/creatures/witches/cFlyingWitch.h"
#include "tools/demodata/anm2Description.h"

namespace {

// Duration 4.5 s (the last key); the track "normal" runs from 0.5 to 4 s; "spark" has two
// copies whose x is varied by up to 40 px.
constexpr const char* kWitchTestAnm2 = R"(anm2 data/flyingwitch/test.anm2
track normal 0.5 4
node witch
  key 1 0 -600
  key 1 4.5 600
  node spark
    copies 2
    key 1 0 0 random 40
  end
end
)";

class FlyingWitchTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        std::vector<std::string> written;
        std::string error;
        ASSERT_TRUE(anm2MakeAll(kWitchTestAnm2, work.Path().string(), written, error)) << error;
    }
    // A witch made as the map makes her, from the lines as her section.
    Map::cFlyingWitch* Witch(const std::string& lines)
    {
        work.Write("data/flyingwitch/flyingwitch.ini", "[FlyingWitch]\n" + lines);
        iniFreeAll();
        return dynamic_cast<Map::cFlyingWitch*>(gMap->SpawnFlyingWitch());
    }
    // The x of the spark's copy i (its varied key), NaN without it.
    static float CopyX(Map::cFlyingWitch* witch, int i)
    {
        N_Animation* spark = witch->animation ? witch->animation->FindNode("spark") : nullptr;
        if (!spark || i >= spark->m_copies.Count())
            return std::nanf("");
        gArray<N_Key*>* keys = spark->m_copies[i]->GetChannel(1);
        return keys && keys->Count() > 0 ? (*keys)[0]->m_value : std::nanf("");
    }
};

TEST_F(FlyingWitchTest, SheTurnsAtTheEndsOfHerTrackAndVariesHerCopiesEachTime)
{
    const float clockBefore = appGetTime();
    Map::cFlyingWitch* witch = Witch("anim=data/flyingwitch/test.anm2\n"
                                     "animationDirectory=data/flyingwitch/\n");
    ASSERT_NE(witch, nullptr);
    ASSERT_NE(witch->animation, nullptr);
    ASSERT_NE(witch->randomState, nullptr);
    EXPECT_GE(*witch->randomState, static_cast<int>(clockBefore)) << "seeded from the clock";
    EXPECT_FALSE(witch->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_FLOAT_EQ(witch->target, 4.5f) << "the first pass ends at the duration";
    EXPECT_TRUE(std::isnan(CopyX(witch, 0))) << "no copies before the first turn";

    *witch->randomState = 12345;
    struct Turn {
        int ms;
        float time, target, speed;
        int state;
        float copyX;
    };
    std::vector<Turn> turns;
    float speed = witch->speed;
    for (int ms = 25; ms <= 12000 && turns.size() < 3; ms += 25) {
        gMap->UpdateAnimations(25);
        if (witch->speed != speed) {
            speed = witch->speed;
            turns.push_back({ms, witch->time, witch->target, witch->speed, *witch->randomState,
                             CopyX(witch, 0)});
        }
    }
    ASSERT_EQ(turns.size(), 3u);
    // Forward to 4.5 s, back from the track's end (4 s) to its start (0.5 s), forward again.
    EXPECT_NEAR(turns[0].ms, 4500, 25);
    EXPECT_EQ(turns[0].speed, -1.0f);
    EXPECT_EQ(turns[0].time, 4.0f) << "exactly the track's end";
    EXPECT_EQ(turns[0].target, 0.5f);
    EXPECT_NEAR(turns[1].ms - turns[0].ms, 3500, 25);
    EXPECT_EQ(turns[1].speed, 1.0f);
    EXPECT_EQ(turns[1].time, 0.5f) << "exactly the track's start";
    EXPECT_EQ(turns[1].target, 4.0f);
    EXPECT_NEAR(turns[2].ms - turns[1].ms, 3500, 25);
    // Each turn draws the copies' keys anew from the advancing random state.
    EXPECT_NE(turns[0].state, 12345);
    EXPECT_NE(turns[1].state, turns[0].state);
    EXPECT_NE(turns[2].state, turns[1].state);
    for (const Turn& turn : turns)
        EXPECT_NEAR(turn.copyX, 0.0f, 40.0f);
    EXPECT_NE(turns[0].copyX, turns[1].copyX);

    // After the level's end she keeps flying.
    const float time = witch->time;
    gMap->UpdateAfterLevelEnd(25);
    EXPECT_NE(witch->time, time);
}

TEST_F(FlyingWitchTest, WithoutATrackSheRunsBetweenZeroAndTheDuration)
{
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(anm2MakeAll("anm2 data/flyingwitch/plain.anm2\nnode witch\n  key 1 0 0\n"
                            "  key 1 2 100\nend\n",
                            work.Path().string(), written, error))
        << error;
    Map::cFlyingWitch* witch = Witch("anim=data/flyingwitch/plain.anm2\n");
    ASSERT_NE(witch->animation, nullptr);
    int ms = 0;
    while (witch->speed > 0.0f && ms < 5000) {
        witch->UpdateAnimation(25);
        ms += 25;
    }
    EXPECT_EQ(witch->time, 2.0f);
    EXPECT_EQ(witch->target, 0.0f);
    while (witch->speed < 0.0f && ms < 10000) {
        witch->UpdateAnimation(25);
        ms += 25;
    }
    EXPECT_EQ(witch->time, 0.0f);
    EXPECT_EQ(witch->target, 2.0f);
}

TEST_F(FlyingWitchTest, WithoutAnAnimationSheNeitherMovesNorDraws)
{
    for (const char* lines : {"", "anim=\nanimationDirectory=data/flyingwitch/\n"}) {
        SCOPED_TRACE(lines);
        Map::cFlyingWitch* witch = Witch(lines);
        ASSERT_NE(witch, nullptr);
        EXPECT_EQ(witch->animation, nullptr);
        EXPECT_FLOAT_EQ(witch->target, 0.5f);
        for (int i = 0; i < 100; ++i)
            witch->UpdateAnimation(25);
        EXPECT_EQ(witch->time, 0.0f);
        EXPECT_EQ(witch->speed, 1.0f);
        Map::sDrawContext context;
        witch->Draw(&context); // nothing to draw, nothing read
        witch->Remove();
        gMap->Update(25);
    }
    // Her keys are plain text cut to 99 characters.
    const std::string longName = "data/flyingwitch/%s" + std::string(120, 'w');
    Map::cFlyingWitch* witch = Witch("anim=" + longName + "\n");
    EXPECT_EQ(witch->anim.Length(), 99);
    EXPECT_NE(witch->animation, nullptr) << "a missing file leaves an empty animation";
}

} // namespace
