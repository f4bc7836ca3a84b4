// The witch's cut scenes: the timelines of levels 1 and 33 (the appear effect alone, the ball's
// flight and its hit, the evil smoke, GameEvent::Witch33Step), of level 37 (waiting for the wolf,
// the snow, the fade, the stones) and of level 8 (the glide, the two casts, the eight fires, the
// drift).
#include "game/objects/creatures/creatureTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "game/fx/cBezierPyro.h"
#include "game/objects/creatures/witches/cWitchCutScene.h"
#include "game/objects/creatures/witches/cWitch_37lvl.h"
#include "game/objects/creatures/witches/cWitch_8lvl.h"
#include "game/objects/obstacles/cBrokenPathPatch.h"

#include <cmath>

namespace {

// Steps each cut scene through time and checks when its states, sounds, effects and events come.
// The fixture registers animations of known length, from which the expected times can be added up.
// Play advances in 25 ms steps until its condition holds and returns the time passed; the tests
// sum this into ms, counted from the load or, for level 37, from the wolf's event. Posted events
// reach the recorder, where Heard and Casts read them. In the scenes of levels 1 and 33 the target
// must be on the map before the witch, because the ball's path is already set when Load returns.
class WitchScenesTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        // The expected times rest on these lengths: in the timeline of levels 1 and 33 two idles
        // of 1000 ms, one laugh of 800 and one cast of 1500 follow the appear effect.
        AddAnimations({{"Witch_idle_w", 1000},
                       {"Witch_laugh_w", 800},
                       {"Witch_cast_w", 1500},
                       {"FlyingWitch_move", 400},
                       {"FlyingWitch_cast8", 2400},
                       {"FlyingWitch_cast8a", 2400},
                       {"FlyingWitch_laugh", 800},
                       {"W37_Stand", 1000}});
        for (int type :
             {GameEvent::Witch37SendsSnow, GameEvent::Witch33Step, GameEvent::WitchCasts})
            registry.Subscribe(type, &recorder);
        // Each witch type gets the same four sound names, so a count of Scene1 means her sound1
        // whichever scene runs.
        std::string sounds;
        for (const char* section :
             {"Witch_1lvl", "Witch_33lvl", "Witch_37lvl", "Witch_8lvl"})
            sounds += std::string("[") + section + "]\nsound0=Scene0\nsound1=Scene1\n"
                      "sound2=Scene2\nsound3=Scene3\n";
        work.Write("data/flyingwitch/sounds.ini", sounds);
    }
    // A plain object named so, at the point.
    Map::cObject* Named(const char* text, float px, float py, int objectId)
    {
        auto* object = new Map::cObject();
        object->id = objectId;
        object->x = px;
        object->y = py;
        object->SetName(text);
        gMap->AddObject(object);
        return object;
    }
    // The names of the GameEvent::WitchCasts heard, in order.
    std::vector<int32_t> Casts() const
    {
        std::vector<int32_t> ids;
        for (const Game::cEvent& e : Heard(GameEvent::WitchCasts))
            ids.push_back(e.nameId);
        return ids;
    }
    // Static, so that lambdas without a capture can call it. It looks the name up afresh and needs
    // no pointer to an object that may have left.
    static bool Gone(const char* text) { return gMap->FindByName(text) == nullptr; }
    // The shift between map x and the x of effects and ball paths: a target at map x 600 is
    // expected at 600 + Side() there. The y values have no shift.
    static float Side() { return static_cast<float>(gameSideOffset()); }
};

struct sSceneCase {
    const char* type;
    const char* target;
    // Where the ball starts, sideways from the witch at x 300: -60 gives 240 for level 1, 60 gives
    // 360 for level 33.
    float ballDx;
    bool leavesWith104;
};

class WitchCutSceneTimeline : public WitchScenesTest,
                              public ::testing::WithParamInterface<sSceneCase> {};

TEST_P(WitchCutSceneTimeline, AppearsCastsCallsTheSmokeAndLeaves)
{
    const sSceneCase& c = GetParam();
    Named(c.target, 600, 200, 50);
    Map::cWitchCutScene* scene = nullptr;
    if (std::string(c.type) == "Witch_1lvl")
        scene = Load<Map::cWitch_1lvl>("Witch", c.type, c.type, "x=300\ny=400\n", 40);
    else
        scene = Load<Map::cWitch_33lvl>("Witch", c.type, c.type, "x=300\ny=400\n", 40);
    EXPECT_FALSE(scene->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(scene->state, Map::WitchSceneState::Appearing);
    EXPECT_EQ(scene->appear->GetState(), FxManager::PyroState::Playing)
        << "the appear effect plays";
    ASSERT_EQ(scene->ball->GetPathCount(), 2);
    const sBezierRecord* path = scene->ball->GetPath();
    EXPECT_FLOAT_EQ(path[0].end.x, 300 + c.ballDx + Side());
    EXPECT_FLOAT_EQ(path[0].end.y, 400);
    // Half way between 300 and 600. The control's y of 200 is the mean of 400 and 200, less 100.
    EXPECT_FLOAT_EQ(path[1].control.x, 450 + Side()) << "over the mid-point";
    EXPECT_FLOAT_EQ(path[1].control.y, 200);
    EXPECT_FLOAT_EQ(path[1].end.x, 600 + Side());
    EXPECT_EQ(scene->ball->GetDuration(), 2000);

    int ms = Play([&] { return scene->state == Map::WitchSceneState::FirstIdle; });
    EXPECT_EQ(ms, 400) << "the appear effect alone";
    EXPECT_EQ(mapSoundCount("Scene0"), 1) << "played on the sound set's update";
    ms += Play([&] { return scene->state == Map::WitchSceneState::Laughing; });
    EXPECT_EQ(ms, 2400) << "two idle lengths";
    EXPECT_EQ(scene->currentAnim, Map::WITCHSCENE_SLOT_LAUGH);
    ms += Play([&] { return scene->state == Map::WitchSceneState::Casting; });
    EXPECT_EQ(mapSoundCount("Scene1"), 1);
    EXPECT_EQ(ms, 3200);
    EXPECT_EQ(scene->currentAnim, Map::WITCHSCENE_SLOT_CAST);
    ms += Play([&] { return scene->ball->IsFlying(); });
    EXPECT_EQ(ms, 4175) << "1000 ms into the cast (its timer ran in the cast's first step)";
    ms += Play([&] { return scene->state == Map::WitchSceneState::LastIdle; });
    EXPECT_EQ(mapSoundCount("Scene2"), 1);
    EXPECT_EQ(ms, 4700);
    EXPECT_TRUE(Casts().empty());
    // The flight outlasts the cast: launched at 4175 the ball lands at 6175, while the witch has
    // been in LastIdle since 4700.
    ms += Play([&] { return !Casts().empty(); });
    EXPECT_EQ(ms, 6175) << "the ball flies 2000 ms";
    EXPECT_EQ(Casts(), (std::vector<int32_t>{Map::mapNameId(c.target)}));
    ms += Play([&] { return scene->state == Map::WitchSceneState::Leaving; });
    EXPECT_EQ(ms, 10700) << "six idle lengths";
    EXPECT_EQ(Casts().back(), Map::mapNameId("EvilSmoke1"));
    EXPECT_TRUE(Heard(GameEvent::Witch33Step).empty());
    ms += Play([] { return Gone("Witch"); });
    EXPECT_EQ(ms, 12700) << "2000 ms, and the map lets her go at once";
    EXPECT_EQ(Heard(GameEvent::Witch33Step).size(), c.leavesWith104 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, WitchCutSceneTimeline,
                         ::testing::Values(sSceneCase{"Witch_1lvl", "Totem11", -60.0f, false},
                                           sSceneCase{"Witch_33lvl", "IceHeart1", 60.0f, true}));

// With no object of the target's name on the map its point counts as 0, 0. The path then ends at
// Side() and 0, and the control's y is (400 + 0) / 2 - 100 = 100.
TEST_F(WitchScenesTest, WithoutItsTargetTheBallFliesToTheOrigin)
{
    auto* scene = Load<Map::cWitch_1lvl>("Witch", "Witch_1lvl", "Witch_1lvl", "x=300\ny=400\n", 40);
    const sBezierRecord* path = scene->ball->GetPath();
    ASSERT_NE(path, nullptr);
    EXPECT_FLOAT_EQ(path[1].end.x, Side());
    EXPECT_FLOAT_EQ(path[1].end.y, 0);
    EXPECT_FLOAT_EQ(path[1].control.y, 100);
}

TEST_F(WitchScenesTest, Level37WaitsForTheWolfThenSendsTheSnowAndShowsTheStones)
{
    auto* stone21 = Load<Map::cBrokenPathPatch>("StoneXXLSnow21", "brokenPath", "stone",
                                                "x=100\ny=100\nisHidden=1\n", 60);
    auto* stone31 = Load<Map::cBrokenPathPatch>("StoneXXLSnow31", "brokenPath", "stone",
                                                "x=120\ny=100\nisHidden=1\n", 61);
    auto* witch = Load<Map::cWitch_37lvl>("Witch", "Witch_37lvl", "Witch_37lvl",
                                          "x=300\ny=400\nlayer=3\nanim0=W37_Stand\n", 40);
    EXPECT_FALSE(witch->HasFlag(Map::OBJECT_CLICKABLE));
    for (const char* wolf : {"Wolf_SE2", "Wolf1"})
        gamePostEvent(GameEvent::DrivenAway,
                      [&](Game::cEvent& e) { e.nameId = Map::mapNameId(wolf); });
    // A condition that never holds makes Play run its full 5000 ms, longer than the 3000 ms the
    // right name needs to start the snow.
    Play([] { return false; }, 5000);
    EXPECT_EQ(witch->state, Map::Witch37State::WaitingForWolf) << "another name: she waits on";
    EXPECT_EQ(mapSoundCount("Scene0"), 0);

    // The event is handled within the post itself, so the new state is checked with no step in
    // between, and ms counts from here.
    gamePostEvent(GameEvent::DrivenAway,
                  [](Game::cEvent& e) { e.nameId = Map::mapNameId("Wolf_SE1"); });
    EXPECT_EQ(witch->state, Map::Witch37State::WolfGone);
    int ms = Play([&] { return witch->state == Map::Witch37State::Snowing; });
    EXPECT_EQ(ms, 3000);
    EXPECT_EQ(mapSoundCount("Scene0"), 1);
    ASSERT_EQ(Effects("Snowslip").size(), 1u);
    EXPECT_EQ(Effects("Snowslip")[0]->layer, 4);
    ms += Play([&] { return witch->state == Map::Witch37State::Fading; });
    EXPECT_EQ(ms, 5200);
    EXPECT_EQ(mapSoundCount("Scene1"), 1);
    EXPECT_TRUE(stone21->IsHidden());
    ms += Play([&] { return witch->state == Map::Witch37State::StonesShown; });
    EXPECT_EQ(ms, 6700) << "the 1500 ms fade";
    for (Map::cBrokenPathPatch* stone : {stone21, stone31}) {
        EXPECT_FALSE(stone->IsHidden());
        EXPECT_FALSE(stone->appearTimer.IsStopped());
        EXPECT_EQ(stone->appearTimer.period, 700);
        // In whole numbers 255 * 25 / 700 is 9, the alpha after 25 of the 700 ms.
        EXPECT_EQ(stone->AppearAlpha(255), 255 * 25 / 700) << "it fades in, one step so far";
    }
    // The event belongs to her departure, not to the snow: it is still absent when the stones
    // appear at 6700 and has come once she is gone at 9700.
    EXPECT_TRUE(Heard(GameEvent::Witch37SendsSnow).empty());
    ms += Play([] { return Gone("Witch"); });
    EXPECT_EQ(ms, 9700);
    EXPECT_EQ(Heard(GameEvent::Witch37SendsSnow).size(), 1u);
    EXPECT_EQ(stone21->AppearAlpha(255), 255) << "shown in full after 700 ms";
}

TEST_F(WitchScenesTest, Level8CastsTwiceAndHitsTheEightFires)
{
    // The drift is static and so outlives a witch. The 3, 3 stands for what an earlier scene may
    // have left, which the load must replace with the starting value.
    Map::cWitch_8lvl::drift = gPointF{3.0f, 3.0f};
    auto* witch = Load<Map::cWitch_8lvl>("Witch", "Witch_8lvl", "Witch_8lvl", "x=100\ny=100\n", 40);
    EXPECT_FLOAT_EQ(Map::cWitch_8lvl::drift.x, 10.0f) << "reset by the level's load";
    EXPECT_EQ(witch->trail->GetState(), FxManager::PyroState::Playing);

    // The drift shrinks to 0.97 of itself before it is added to x: 10 gives 9.7, then 9.409,
    // whether the step is 25 or 250 ms.
    witch->Update(25);
    EXPECT_FLOAT_EQ(witch->x, 100 + 9.7f);
    witch->Update(250); // the same step whatever its length
    EXPECT_FLOAT_EQ(witch->x, 100 + 9.7f + 9.409f);
    EXPECT_EQ(mapSoundCount("Scene0"), 1);

    // 275 is the 25 + 250 ms already spent in the two updates above.
    int ms = 275 + Play([&] { return witch->state == Map::Witch8State::Laughing; });
    EXPECT_EQ(ms, 3000);
    EXPECT_EQ(witch->currentAnim, Map::WITCH8_SLOT_LAUGH);
    const float stoodX = witch->x;
    ms += Play([&] { return witch->state == Map::Witch8State::FirstCast; });
    EXPECT_EQ(ms, 3800);
    EXPECT_EQ(mapSoundCount("Scene1"), 1);
    EXPECT_FLOAT_EQ(witch->x, stoodX + 0.2f) << "she stood while she laughed; casting, 0.2";
    ms += Play([&] { return witch->ball1->IsFlying(); });
    EXPECT_EQ(ms, 4800);
    EXPECT_FLOAT_EQ(witch->target.x, 590);
    EXPECT_FLOAT_EQ(witch->ball1->GetPath()[1].end.y, 639);
    ms += Play([&] { return !Casts().empty(); });
    EXPECT_EQ(ms, 6800) << "3000 ms after the first cast began";
    const auto fire = [](const char* n) { return Map::mapNameId(n); };
    EXPECT_EQ(Casts(), (std::vector<int32_t>{fire("Fire3"), fire("Fire4"), fire("Fire5"),
                                             fire("Fire8")}));
    EXPECT_FLOAT_EQ(witch->areaSpell->GetPosition().x, 590 + Side());
    // The second cast begins at 6200, after the 2400 ms of the first from 3800, and its hit comes
    // 3000 ms later, at 9200.
    ms += Play([&] { return Casts().size() == 8; });
    EXPECT_EQ(ms, 6200 + 3000);
    EXPECT_EQ(mapSoundCount("Scene3"), 1);
    EXPECT_EQ(Casts()[4], fire("Fire1"));
    EXPECT_EQ(Casts()[7], fire("Fire7"));
    EXPECT_FLOAT_EQ(witch->areaSpell->GetPosition().x, 688 + Side());
    EXPECT_EQ(witch->state, Map::Witch8State::Leaving);
    ms += Play([] { return Gone("Witch"); });
    EXPECT_EQ(ms, 11600);
}

// The spell is placed at target as it stands when the ball hits. With slot 1 cut to 1000 ms the
// second cast begins at 4800 instead of 6200, and its target, 688, is set before the first hit at
// 6800. At the usual length the first spell still appears at 590.
TEST_F(WitchScenesTest, Level8ShortFirstCastShowsTheFirstSpellAtTheSecondTarget)
{
    AddAnimations({{"W8_ShortCast", 1000}});
    auto* witch = Load<Map::cWitch_8lvl>("Witch", "Witch_8lvl", "Witch_8lvl",
                                         "x=100\ny=100\nanim1=W8_ShortCast\n", 40);
    Play([&] { return !Casts().empty(); });
    EXPECT_FLOAT_EQ(witch->target.x, 688) << "chosen before the first hit";
    EXPECT_FLOAT_EQ(witch->areaSpell->GetPosition().x, 688 + Side());
}

} // namespace
