// The simple creature: the sound its slot-0 animation calls for, the click events and the click
// sound's cooldown, hover and click reactions (none for a child creature), its phases with the
// ambient sound, the draws it logs, and the period operations the obstacle creatures use.
#include "game/objects/creatures/creatureTestKit.h"

#include "core/util/cBinaryStream.h"
#include "engine/files/fileApi.h"
#include "game/objects/creatures/wild/cSimpleCreature.h"

namespace {

// Fixture for creatures whose behaviour follows from their keys. Time reaches them by two ways:
// Update runs the click cooldown and UpdateAnimation runs the phases, so a test advances the one
// it is about.
class SimpleCreatureTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        // The lengths differ where a phase takes its period from them: 600 and 700 ms for the two
        // actions, 400 and 450 ms for the two reactions.
        AddAnimations({{"Dog0", 1200},     {"Dog0_Act", 600},  {"Dog0_Act2", 700},
                       {"Dog0_React", 400}, {"Dog0_React2", 450}, {"Cow0", 1000},
                       {"Pig1", 1000},      {"Bell_1", 1000},   {"Bell_Ring", 500},
                       {"ystar_1", 1000},   {"rstar_1", 1000},  {"Hammer0", 1000},
                       {"window1i", 1000},  {"window2i", 1000}, {"window3i", 1000},
                       {"window4i", 1000},  {"Helmet0", 1000},  {"Helmet0g", 1000},
                       {"barrel0", 1000},   {"barrel0g", 1000}, {"shield0", 1000},
                       {"shield0g", 1000},  {"Dog1", 1000}});
    }
    Map::cSimpleCreature* Creature(const std::string& keys, int id = 20)
    {
        return Load<Map::cSimpleCreature>("Creature" + std::to_string(id), "creature", "simple",
                                          "x=400\ny=300\nboundXS=20\nboundYS=20\n" + keys, id);
    }
    // A dog with an action and a reaction, idle 1000 ms.
    Map::cSimpleCreature* Dog(const std::string& more = "", int id = 20)
    {
        // Slots 1 and 2 hold actions and slots 3 and 4 reactions; 2 and 4 stay empty unless a test
        // fills them. The extra keys come last and win over the ones here: a second
        // idlePeriodMin=500 replaces the 1000.
        return Creature("anim0=Dog0\nanim1=Dog0_Act\nanim3=Dog0_React\nidlePeriodMin=1000\n"
                        "idlePeriodMax=1000\n" +
                            more,
                        id);
    }
    int CountPosted(int type) const
    {
        int n = 0;
        for (const Game::cEvent& e : recorder.events)
            n += e.type == type;
        return n;
    }
};

TEST_F(SimpleCreatureTest, TheIdleAnimationChoosesTheSound)
{
    // Some animation names bring their own sound, which beats the sound key. Dog1 and Hammer0 are
    // not among them, so they keep "Own". Dog0 and Dog1 show that the full name counts, not its
    // beginning.
    const struct {
        const char* anim0;
        const char* sound;
    } cases[] = {
        {"Dog0", "DogBark"}, {"Cow0", "Cow"},          {"Pig1", "Pig"},
        {"Bell_1", "Bell"},  {"ystar_1", "Starfish"}, {"rstar_1", "Starfish"},
        {"Dog1", "Own"},     {"Hammer0", "Own"},
    };
    int id = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anim0);
        // A new id for each creature also gives it a new name, so the ones already on the map
        // don't clash with it.
        Map::cSimpleCreature* creature =
            Creature(std::string("anim0=") + c.anim0 + "\nsound=Own\n", id++);
        EXPECT_STREQ(creature->sound.c_str(), c.sound);
    }
    // Plain text, cut to 99 characters.
    const std::string longName(150, 'a');
    // The format marks would be replaced if the name were used as a format string. With them the
    // name has 4 + 150 = 154 characters, of which the first 99 are kept.
    Map::cSimpleCreature* named = Creature("anim0=Dog1\nsound=%s%n" + longName + "\n", id++);
    EXPECT_EQ(named->sound.Length(), 99);
    EXPECT_EQ(std::string(named->sound.c_str()).substr(0, 4), "%s%n");
    mapPlayedSounds().clear();
    named->OnClick(true);
    ASSERT_EQ(mapPlayedSounds().size(), 1u);
    // The cut name reaches the player unchanged, so the marks survive the click as well as the
    // loading.
    EXPECT_EQ(mapPlayedSounds()[0], named->sound.c_str());
}

TEST_F(SimpleCreatureTest, ABellSoundsAndPostsOncePerTwoSeconds)
{
    Map::cSimpleCreature* bell = Creature("anim0=Bell_1\nanim3=Bell_Ring\n");
    bell->OnClick(true);
    // Falls within the cooldown started by the first click, so it brings neither a sound nor an
    // event.
    bell->OnClick(true);
    EXPECT_EQ(CountPosted(127), 1);
    EXPECT_EQ(mapSoundCount("Bell"), 1);

    // 79 steps of 25 ms make 1975 ms; the single step after the next click completes the 2000 ms.
    for (int ms = 0; ms < 1975; ms += 25)
        bell->Update(25);
    bell->OnClick(true);
    EXPECT_EQ(CountPosted(127), 1) << "1975 ms later the cooldown still runs";
    bell->Update(25);
    bell->OnClick(true);
    // A bell may post again after each cooldown, unlike the creatures with a first-click event.
    EXPECT_EQ(CountPosted(127), 2) << "after 2 s";
    EXPECT_EQ(mapSoundCount("Bell"), 2);
    const Game::cEvent* rung = Last(GameEvent::CreatureClicked3);
    ASSERT_NE(rung, nullptr);
    EXPECT_EQ(rung->objectId, bell->id);
    EXPECT_EQ(rung->nameId, bell->nameId);
}

TEST_F(SimpleCreatureTest, FirstClickEventsComeOncePerObject)
{
    // The names must match in full: both forms of the helmet, barrel and shield are listed. The
    // bell shows -1 because its own event isn't among the three asked for below.
    const struct {
        const char* anim0;
        int type; // -1: none
    } cases[] = {
        {"Hammer0", 125}, {"window1i", 126}, {"window2i", 126}, {"window3i", 126},
        {"window4i", 126}, {"Helmet0", 128}, {"Helmet0g", 128}, {"barrel0", 128},
        {"barrel0g", 128}, {"shield0", 128}, {"shield0g", 128}, {"Dog0", -1},
        {"Bell_1", -1},
    };
    int id = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anim0);
        recorder.events.clear();
        Map::cSimpleCreature* creature = Creature(std::string("anim0=") + c.anim0 + "\n", id++);
        for (int click = 0; click < 3; ++click) {
            creature->OnClick(true);
            // 2500 ms outlast the click cooldown, so a second event held back here is held back by
            // clickedOnce and not by the cooldown.
            for (int ms = 0; ms < 2500; ms += 25)
                creature->Update(25);
        }
        // The first click is spent for a creature without an event too.
        EXPECT_TRUE(creature->clickedOnce);
        const std::vector<int> posted =
            Posted({GameEvent::CreatureClicked1, GameEvent::CreatureClicked2,
                    GameEvent::CreatureClicked4});
        if (c.type < 0)
            EXPECT_TRUE(posted.empty());
        else
            EXPECT_EQ(posted, std::vector<int>{c.type});
    }
    // Without a registry nothing is posted, yet the first click is spent.
    gEventRegistry = nullptr;
    Map::cSimpleCreature* hammer = Creature("anim0=Hammer0\n", id++);
    hammer->OnClick(true);
    // The registry is back before the second click, so the missing event can be put down to
    // clickedOnce alone.
    gEventRegistry = &registry;
    recorder.events.clear();
    hammer->OnClick(true);
    EXPECT_TRUE(Posted({GameEvent::CreatureClicked1}).empty());
}

TEST_F(SimpleCreatureTest, AChildCreatureSoundsAndPostsButNeitherHoversNorReacts)
{
    Map::cSimpleCreature* helmet =
        Creature("anim0=Helmet0\nanim1=Dog0_Act\nanim3=Dog0_React\nsound=Clank\n");
    // A parent's id is enough to make it a child, and it is set after loading. The action and
    // reaction slots are filled on purpose, so a missing reaction can't be blamed on empty slots.
    helmet->parentId = barn->id;
    // The mouse still counts as being over the child; it merely starts no action.
    EXPECT_TRUE(helmet->OnMouseOver(gPoint{400, 300}));
    EXPECT_FALSE(helmet->inAction) << "no hover action";
    EXPECT_FALSE(helmet->OnClick(true));
    EXPECT_EQ(helmet->currentAnim, 0) << "no reaction";
    EXPECT_FALSE(helmet->inAction);
    EXPECT_EQ(Posted({GameEvent::CreatureClicked4}), std::vector<int>{128});
    EXPECT_EQ(mapSoundCount("Clank"), 1);

    EXPECT_FALSE(helmet->IsHighlighted());
    // For a child the highlight takes the place of the hover action, so the flag alone is enough.
    helmet->SetFlag(Map::OBJECT_HOVERED, true);
    EXPECT_TRUE(helmet->IsHighlighted()) << "a child shows its hover";
    Map::cSimpleCreature* dog = Dog("", 21);
    // Both flags are set, yet a creature without a parent answers with its animation and not with
    // a highlight.
    dog->SetFlag(Map::OBJECT_HOVERED | Map::OBJECT_HIGHLIGHTED, true);
    EXPECT_FALSE(dog->IsHighlighted()) << "never without a parent";
}

TEST_F(SimpleCreatureTest, HoverAndClickStartTheirPhasesAtOnce)
{
    Map::cSimpleCreature* dog = Dog();
    EXPECT_TRUE(dog->OnMouseOver(gPoint{400, 300}));
    EXPECT_TRUE(dog->inAction);
    EXPECT_EQ(dog->currentAnim, 1);
    // The phase lasts as long as the animation it plays, 600 ms for Dog0_Act, in place of the idle
    // period.
    EXPECT_EQ(dog->phaseTimer.period, 600);
    EXPECT_FALSE(dog->phaseTimer.IsStopped());

    // The click interrupts the hover action that is still running.
    dog->OnClick(true);
    EXPECT_EQ(dog->currentAnim, 3) << "the reaction";
    EXPECT_EQ(dog->phaseTimer.period, 400);
    EXPECT_EQ(mapSoundCount("DogBark"), 1);
    dog->UpdateAnimation(100);
    dog->OnClick(true);
    // A second click during the reaction leaves the timer where it was. A restart would put it
    // back to 0, and quick clicks could hold the dog in its reaction.
    EXPECT_EQ(dog->phaseTimer.value, 100) << "not restarted while reacting";

    // The reaction ends: idle again for an idle period.
    for (int ms = 100; ms < 400; ms += 25)
        dog->UpdateAnimation(25);
    // 100 ms had passed before the loop, and its 12 steps add 300, which makes the 400 of the
    // reaction.
    EXPECT_FALSE(dog->inAction);
    EXPECT_EQ(dog->currentAnim, 0);
    EXPECT_EQ(dog->phaseTimer.period, 1000);

    // Without an action slot hovering changes nothing.
    Map::cSimpleCreature* still = Creature("anim0=Hammer0\n", 22);
    still->OnMouseOver(gPoint{});
    EXPECT_FALSE(still->inAction);
}

TEST_F(SimpleCreatureTest, IdlePeriodsWithoutAMaximum)
{
    Map::cSimpleCreature* slow = Dog("idlePeriodMin=500\nidlePeriodMax=0\n");
    // A maximum of 0 lies below the minimum and is not used as a bound, so the minimum is the
    // period.
    EXPECT_EQ(slow->phaseTimer.period, 500) << "idle lasts idlePeriodMin";
    Map::cSimpleCreature* eager = Dog("idlePeriodMin=0\nidlePeriodMax=0\n", 21);
    // Both at 0 leave no idle time at all, and the next update already starts the action. Other
    // tests use this to reach an action quickly.
    EXPECT_EQ(eager->phaseTimer.period, 0);
    eager->UpdateAnimation(25);
    EXPECT_TRUE(eager->inAction) << "the action at the next update";
    EXPECT_EQ(eager->currentAnim, 1);
    // Without an action slot the phase toggles but the animation and the period stay.
    Map::cSimpleCreature* hammer = Creature("anim0=Hammer0\nidlePeriodMin=300\n", 22);
    EXPECT_EQ(hammer->phaseTimer.period, 300);
    for (int ms = 0; ms < 300; ms += 25)
        hammer->UpdateAnimation(25);
    // The phase changes even with nothing to play. The creature then keeps slot 0 and its 300 ms,
    // as there is no action length to take over.
    EXPECT_TRUE(hammer->inAction);
    EXPECT_EQ(hammer->currentAnim, 0);
    EXPECT_EQ(hammer->phaseTimer.period, 300);
}

TEST_F(SimpleCreatureTest, AnActionSoundsOnlyWhenTheAmbientTimerRunsOut)
{
    Map::cSimpleCreature* dog = Dog("idlePeriodMin=0\nidlePeriodMax=0\n");
    // With the ambient timer not yet due, the action starts in silence.
    AmbientDue(false);
    dog->UpdateAnimation(25);
    ASSERT_TRUE(dog->inAction);
    EXPECT_EQ(mapSoundCount("DogBark"), 0);
    AmbientDue(true);
    // Runs the action to its end with the timer due, so a sound at the return to idle would be
    // counted.
    while (dog->inAction)
        dog->UpdateAnimation(25);
    EXPECT_EQ(mapSoundCount("DogBark"), 0) << "the end of an action is silent";
    // The idle period is 0, so this single update starts the next action, and with it comes the
    // sound.
    dog->UpdateAnimation(25);
    ASSERT_TRUE(dog->inAction);
    EXPECT_EQ(mapSoundCount("DogBark"), 1);
    gGameModel = nullptr;
    while (dog->inAction)
        dog->UpdateAnimation(25);
    // Another action starts here, but without a model there is no ambient timer to ask, so the
    // count stays at 1.
    dog->UpdateAnimation(25);
    EXPECT_EQ(mapSoundCount("DogBark"), 1) << "no model, no ambient sound";
}

TEST_F(SimpleCreatureTest, SeededDrawsComeInOrder)
{
    const std::string keys = "anim2=Dog0_Act2\nanim4=Dog0_React2\nidlePeriodMin=1000\n"
                             "idlePeriodMax=3000\n";
    // A rehearsal with the seed used below. The calls must keep the creature's order and bounds,
    // or the values learned here would belong to other draws.
    Random::Init(4321);
    Random::getPeriod(1000, 3000, false); // the keys' draw
    const int32_t atLink = Random::getPeriod(1000, 3000, false);
    // With two actions to choose from, a draw from 50 up takes slot 2 and a lower one slot 1.
    const bool second = Random::get(100, false) >= 50;
    const int32_t idleAgain = Random::getPeriod(1000, 3000, false);

    Random::Init(4321);
    Map::cSimpleCreature* dog = nullptr;
    const std::vector<std::string> draws = LoggedDraws([&] {
        dog = Dog(keys);
        // The period drawn while reading the keys has been replaced by the one drawn at link, so
        // the second value counts.
        EXPECT_EQ(dog->phaseTimer.period, atLink);
        for (int ms = 0; ms < atLink; ms += 25)
            dog->UpdateAnimation(25);
        EXPECT_EQ(dog->currentAnim, second ? 2 : 1);
        // The action draws no period: its length follows from the slot chosen, 700 or 600 ms.
        const int length = second ? 700 : 600;
        EXPECT_EQ(dog->phaseTimer.period, length);
        for (int ms = 0; ms < length; ms += 25)
            dog->UpdateAnimation(25);
        // The return to idle draws a fresh period from 1000 to 3000 ms, the last of the four
        // draws.
        EXPECT_EQ(dog->phaseTimer.period, idleAgain);
    });
    EXPECT_EQ(draws, (std::vector<std::string>{"getPeriod", "getPeriod", "get", "getPeriod"}));

    // Idle again: hover and click each draw between their two slots.
    const std::vector<std::string> more = LoggedDraws([&] {
        // The dog has to be idle here: during an action or a reaction a further draw might not
        // come.
        dog->OnMouseOver(gPoint{});
        dog->OnClick(true);
    });
    EXPECT_EQ(more, (std::vector<std::string>{"get", "get"}));
}

TEST_F(SimpleCreatureTest, ThePeriodsGoThroughAStreamAndAnIniFile)
{
    Map::cSimpleCreature* dog =
        Dog("idlePeriodMin=100\nidlePeriodMax=900\nactionPeriodMin=7\nactionPeriodMax=8\n"
            "flipX=1\nscale=1.5\n");
    {
        Core::cBinaryStream out;
        // The inner block ends the writing stream before the file is opened again for reading.
        out.AttachFile(fileOpen("periods.bin", 2));
        dog->SavePeriodsToStream(out);
    }
    Core::cBinaryStream in;
    ASSERT_TRUE(in.Open("periods.bin"));
    // Six values of four bytes each: the four periods, the flip and the scale. Another size means
    // that the layout has changed and files written before no longer fit.
    EXPECT_EQ(in.Size(), 24);
    // Built without loading or linking, so the values checked below can have come from the stream
    // alone.
    Map::cSimpleCreature copy;
    copy.LoadPeriodsFromStream(in);
    EXPECT_EQ(copy.idlePeriodMin, 100);
    EXPECT_EQ(copy.idlePeriodMax, 900);
    EXPECT_EQ(copy.actionPeriodMin, 7);
    EXPECT_EQ(copy.actionPeriodMax, 8);
    EXPECT_TRUE(copy.isFlipX);
    EXPECT_FLOAT_EQ(copy.objectScale, 1.5f);
    // Loading also draws a period from the new bounds and starts the timer, so the creature
    // doesn't go on with a period from its old ones.
    EXPECT_FALSE(copy.phaseTimer.IsStopped()) << "an idle period drawn";
    EXPECT_GE(copy.phaseTimer.period, 100);
    EXPECT_LE(copy.phaseTimer.period, 900);

    // The file starts with an empty section, so the values read back must have been written by the
    // call that follows.
    work.Write("data/saved.ini", "[Dog]\n");
    dog->SavePeriodsToIni("data/saved.ini", "Dog");
    EXPECT_EQ(iniGetInt("data/saved.ini", "Dog", "idlePeriodMax", 0), 900);
    // The flip is stored as a number, 1 for true, in the form the key has when a creature is
    // loaded.
    EXPECT_EQ(iniGetInt("data/saved.ini", "Dog", "flipX", 0), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(iniGetFloat("data/saved.ini", "Dog", "scale", 0.0f)),
                    1.5f);
}

} // namespace
