// The subject's click road: refusals with their events, signs and sound, the accepted order,
// the game modes, the operation status, the blocked hints, hover and the signs drawn.
#include "mapSoundCapture.h"
#include "workTestKit.h"

#include "game/interface/cObjectInfo.h"
#include "game/model/cProfile.h"
#include "game/rules/gameModes.h"

#include <algorithm>

namespace {

using OpState = Game::OperationState;
using Status = Map::OperationStatus;

// A subject whose answers the tests set: it starts a repair (when startKind is set), pays the
// repair's cost and may be operable.
class ClickSubject : public NotingSubject {
public:
    // A negative startKind hands the question to the base class, which answers Allowed or Refused
    // and starts nothing itself. Otherwise StartOperation is run here, and its result decides
    // between Started and Refused. OnClick returns true for Started alone.
    Map::StartAnswer TryStartOperation(bool byPlayer) override
    {
        if (startKind < 0)
            return cSubjectObject::TryStartOperation(byPlayer);
        return StartOperation(startKind) ? Map::StartAnswer::Started : Map::StartAnswer::Refused;
    }
    // The cost asked for is the repair's whatever the record holds, so it is known while the
    // record is still idle. Of the three resource sets only the second is handed on; the other two
    // are left as they came.
    bool GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*) override
    {
        return GetMissingResources(OperationKind::Repair, cost, true);
    }
    bool IsOperable() override { return operable; }

    int startKind = -1;
    bool operable = true;
};

// Fixture for clicks on a subject: on top of WorkTest it records the click's events, keeps the
// game mode under control and counts refusal sounds. A test places persons with AddWorker and
// subjects with AddClickSubject, clicks, and runs Step where timers or sounds have to move on.
// Tests whose table rows each need a fresh level call ClearLevel per row.
class SubjectClick : public WorkTest {
protected:
    void SetUp() override
    {
        WorkTest::SetUp();
        for (int type : {GameEvent::SubjectClicked, GameEvent::NoPathFromBarn,
                         GameEvent::OrderUnpaid, GameEvent::WorkerKindMissing})
            registry.Subscribe(type, &recorder);
        // The profile is a singleton that outlives the test, so its mode is saved before SetMode
        // overwrites it, and TearDown puts it back.
        savedMode = cProfile::Instance()->mode;
        SetMode(GameMode::Normal);
        // The list of played sounds is shared, so sounds of an earlier test would be counted by
        // Refusals.
        mapPlayedSounds().clear();
    }
    void TearDown() override
    {
        cProfile::Instance()->mode = savedMode;
        WorkTest::TearDown();
    }
    static void SetMode(int mode) { cProfile::Instance()->mode = mode; }
    // Every object gone but a new barn; an empty roster.
    void ClearLevel()
    {
        // DeleteAll takes the barn and the persons with it, so the roster is emptied too and the
        // barn pointer gets a new object, again with id 1.
        gMap->DeleteAll();
        controller.roster.Clear();
        barn = new Map::cObject();
        barn->id = 1;
        barn->x = 100;
        barn->y = 300;
        barn->typeId = Map::mapNameId("building");
        barn->subTypeId = Map::mapNameId("barn");
        barn->supports[0] = gPoint{0, 40};
        gMap->AddObject(barn);
    }

    // A subject of the kind (empty: Worker) repaired in 1000 ms for the cost, with the refusal
    // sound and signs whose runs end (stick on the last frame).
    ClickSubject* AddClickSubject(int id, float x, const char* kind = "",
                                  Game::cResources cost = {})
    {
        auto* subject = new ClickSubject();
        subject->id = id;
        subject->x = x;
        subject->y = 400;
        subject->SetName("Road");
        subject->SetSubType("roadcrack");
        subject->typeId = Map::mapNameId("brokenPath");
        subject->supports[0] = gPoint{0, 30};
        subject->operationTable.times[OperationKind::Repair] = 1000;
        subject->operationTable.costs[OperationKind::Repair] = cost;
        subject->workerType.Set(kind);
        // The name by which Refusals finds this sound among the played ones.
        subject->sounds.Entry(0).name.Set("Refuse");
        for (Core::cAnimationPlayer* sign : {&subject->yesSign, &subject->noSign,
                                             &subject->unreachableSign}) {
            sign->timer.period = 200;
            // Without looping and with the last frame kept, a sign ends after one run of 200 ms,
            // which TheSignsTakeTurns steps through.
            sign->SetFlag(Core::ANIM_LOOP, false);
            sign->SetFlag(Core::ANIM_STICK_ON_END, true);
        }
        gMap->AddObject(subject);
        subject->RegisterInLists(&registry);
        subject->OnLevelLoaded();
        return subject;
    }
    // The events of the click road, in order.
    std::vector<Game::cEvent> ClickEventList() const
    {
        // 111 is the click itself, 112 no path, 113 not paid, 116 no person of the kind. The range
        // keeps those and drops what else the recorder has heard.
        std::vector<Game::cEvent> events;
        for (const Game::cEvent& e : recorder.events)
            if (e.type >= 111 && e.type <= 116)
                events.push_back(e);
        return events;
    }
    std::vector<int> ClickEvents() const
    {
        std::vector<int> types;
        for (const Game::cEvent& e : ClickEventList())
            types.push_back(e.type);
        return types;
    }
    static int Refusals()
    {
        const std::vector<std::string>& played = mapPlayedSounds();
        return static_cast<int>(std::count(played.begin(), played.end(), "Refuse"));
    }
    // One model update of the subject alone.
    static void Step(Map::cSubjectObject* subject, int ms = 25) { subject->Update(ms); }

    int savedMode = 0;
};

// A click on an idle record posts 111 first and then, when a check fails, the reason. One thing is
// wrong in each refused row, so the second event names the check that failed. A busy record turns
// the click down before anything is posted.
TEST_F(SubjectClick, RefusedAndAcceptedClicks)
{
    struct Case {
        const char* name;
        const char* kind;
        float x;            // 5000: off the grid, no path
        int foodHeld;       // the repair costs 2 food
        OpState state;      // the record's state before the click
        int startKind;      // -1: the base TryStartOperation
        std::vector<int> events;
        bool started;
        bool refused;       // no sign and refusal sound
    };
    // In the last row the checks pass and the base class answers Allowed: the click is posted, but
    // nothing starts, nothing is charged and no refusal is counted.
    const Case cases[] = {
        {"busy record", "", 400, 2, OpState::Walking, -1, {}, false, false},
        {"no person of the kind", "Warrior", 400, 2, OpState::Idle, -1, {111, 116}, false, true},
        {"no path", "", 5000, 2, OpState::Idle, -1, {111, 112}, false, true},
        {"cannot pay", "", 400, 1, OpState::Idle, -1, {111, 113}, false, true},
        {"accepted", "", 400, 2, OpState::Idle, OperationKind::Repair, {111}, true, false},
        {"base answer 2", "", 400, 2, OpState::Idle, -1, {111}, false, false},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLevel();
        recorder.events.clear();
        mapPlayedSounds().clear();
        AddWorker(10, 300, 300);
        ClickSubject* subject = AddClickSubject(++id, c.x, c.kind, Game::cResources{{0, 2, 0, 0}});
        subject->startKind = c.startKind;
        subject->operation.state = c.state;
        // A start value of 3 tells the three outcomes apart: 4 after a refusal, 0 after a start, 3
        // when the click left the count alone.
        subject->refusalCount = 3;
        store.amounts = Game::cResources{{0, c.foodHeld, 0, 0}};

        EXPECT_EQ(subject->OnClick(true), c.started);
        const std::vector<Game::cEvent> events = ClickEventList();
        EXPECT_EQ(ClickEvents(), c.events);
        if (!c.events.empty()) {
            const Game::cEvent& clicked = events[0];
            EXPECT_EQ(clicked.objectId, subject->id);
            EXPECT_EQ(clicked.x, static_cast<int>(c.x));
            EXPECT_EQ(clicked.y, 400);
            EXPECT_EQ(clicked.nameId, Map::mapNameId("Road"));
            EXPECT_EQ(clicked.typeId, Map::mapNameId("brokenPath"));
            EXPECT_EQ(clicked.subTypeId, Map::mapNameId("roadcrack"));
        }
        if (c.events.size() == 2) {
            const Game::cEvent& refusal = events[1];
            // This event names the missing kind in typeId, where the other two name the subject in
            // objectId.
            if (refusal.type == GameEvent::WorkerKindMissing) {
                EXPECT_EQ(refusal.typeId, Map::mapNameId(c.kind));
            } else {
                EXPECT_EQ(refusal.objectId, subject->id);
            }
            if (refusal.type == GameEvent::NoPathFromBarn) {
                EXPECT_EQ(refusal.x, 5000);
                EXPECT_EQ(refusal.y, 400);
            }
        }
        EXPECT_EQ(!subject->noSign.timer.IsStopped(), c.refused);
        EXPECT_EQ(subject->refusalCount, c.refused ? 4 : (c.started ? 0 : 3));
        Step(subject);
        EXPECT_EQ(Refusals(), c.refused ? 1 : 0);
        if (c.started) {
            EXPECT_EQ(subject->operation.kind, OperationKind::Repair);
            EXPECT_EQ(store.amounts[ResourceKind::Food], 0) << "charged";
            EXPECT_TRUE(subject->signShown);
            EXPECT_EQ(subject->ChooseSign().sign, &subject->yesSign);
            EXPECT_FALSE(subject->clicked) << "a started order clears it";
        } else if (c.state == OpState::Idle) {
            EXPECT_EQ(subject->operation.state, Game::OperationState::Idle) << "nothing started";
            EXPECT_EQ(store.amounts[ResourceKind::Food], c.foodHeld);
            // The flag survives a refusal; GetBlockedHint gives no hint without it.
            EXPECT_TRUE(subject->clicked);
        }
    }
}

// The duration comes from the operation table, 1000 ms. No person is updated here, so the record
// stays in Started, and a second click meets a record that is not idle and is turned down.
TEST_F(SubjectClick, TheAcceptedRecordWaitsInStateTwo)
{
    AddWorker(10, 300, 300);
    ClickSubject* subject = AddClickSubject(20, 400, "", Game::cResources{{0, 2, 0, 0}});
    subject->startKind = OperationKind::Repair;
    store.amounts = Game::cResources{{0, 2, 0, 0}};
    ASSERT_TRUE(subject->OnClick(true));
    EXPECT_EQ(subject->operation.state, Game::OperationState::Started);
    EXPECT_EQ(subject->operation.duration, 1000);
    EXPECT_FALSE(subject->OnClick(true)) << "busy now";
}

TEST_F(SubjectClick, ClosedSubjectsAndClicksWithoutRegistry)
{
    AddWorker(10, 300, 300);
    ClickSubject* closed = AddClickSubject(20, 400);
    closed->closed = true;
    EXPECT_FALSE(closed->OnClick(true));
    EXPECT_FALSE(closed->clicked);
    EXPECT_TRUE(ClickEvents().empty());

    // Without a registry the checks are skipped: an off-grid subject goes straight to its own
    // answer.
    ClickSubject* unreachable = AddClickSubject(21, 5000);
    unreachable->startKind = OperationKind::Repair;
    gEventRegistry = nullptr;
    EXPECT_TRUE(unreachable->OnClick(true));
    // Put back before the scripted click, so that one skips the checks because of its argument and
    // not for lack of a registry.
    gEventRegistry = &registry;
    EXPECT_TRUE(ClickEvents().empty());

    // Not by the player: no clicked flag, no checks.
    ClickSubject* scripted = AddClickSubject(22, 5000);
    scripted->startKind = OperationKind::Repair;
    EXPECT_TRUE(scripted->OnClick(false));
    EXPECT_TRUE(ClickEvents().empty());
}

// Each refusal raises refusalCount, but at most two play the sound until refusalSoundsPlayed goes
// back to 0. The third click is therefore counted and silent: 3 refusals, 2 sounds.
TEST_F(SubjectClick, AtMostTwoRefusalSoundsInAWindow)
{
    ClickSubject* subject = AddClickSubject(20, 400, "Warrior"); // no Warrior: refused
    for (int click = 0; click < 3; ++click) {
        EXPECT_FALSE(subject->OnClick(true));
        Step(subject);
    }
    EXPECT_EQ(Refusals(), 2);
    EXPECT_EQ(subject->refusalCount, 3);

    // Three steps of 25 ms have run in the loop above. The limit of 5000 ends the wait if the
    // window does not close.
    int ms = 75;
    while (subject->refusalSoundsPlayed != 0 && ms < 5000) {
        Step(subject);
        ms += 25;
    }
    EXPECT_EQ(ms, 1500) << "the window opened at the first refusal";
    subject->OnClick(true);
    Step(subject);
    EXPECT_EQ(Refusals(), 3);
}

// With the one Worker busy, Normal refuses while Multiclick and NoTime answer Allowed. Allowed
// from the base class starts nothing, so OnClick returns false in all three modes; the feedback is
// what tells a refusal from it.
TEST_F(SubjectClick, TheBaseAnswerFollowsTheGameMode)
{
    Map::cPerson* person = AddWorker(10, 300, 300);
    person->state = Map::PersonState::Working; // no free Worker
    ClickSubject* subject = AddClickSubject(20, 400);
    struct Case {
        int mode;
        Map::StartAnswer answer;
        bool feedback;
    };
    for (const Case c : {Case{GameMode::Normal, Map::StartAnswer::Refused, true},
                         Case{GameMode::Multiclick, Map::StartAnswer::Allowed, false},
                         Case{GameMode::NoTime, Map::StartAnswer::Allowed, false}}) {
        SCOPED_TRACE(c.mode);
        SetMode(c.mode);
        subject->noSign.Stop();
        subject->refusalCount = 0;
        // Asked directly first: the count of 1 after the click shows that this call alone gives no
        // feedback.
        EXPECT_EQ(subject->TryStartOperation(true), c.answer);
        EXPECT_FALSE(subject->OnClick(true));
        EXPECT_EQ(subject->refusalCount, c.feedback ? 1 : 0);
        EXPECT_EQ(!subject->noSign.timer.IsStopped(), c.feedback);
        EXPECT_EQ(subject->operation.state, Game::OperationState::Idle);
    }

    SetMode(GameMode::Normal);
    person->state = Map::PersonState::Free;
    EXPECT_EQ(subject->TryStartOperation(true), Map::StartAnswer::Allowed) << "a free worker";
    subject->operation.state = Game::OperationState::Started;
    EXPECT_EQ(subject->TryStartOperation(true), Map::StartAnswer::Refused) << "not idle";
    gWorkersController = nullptr;
    subject->operation.state = Game::OperationState::Idle;
    EXPECT_EQ(subject->TryStartOperation(true), Map::StartAnswer::Allowed) << "no controller";
}

// Walking and Working are Busy, but Started still waits for a worker. A subject out of reach or
// too dear is Impossible. A kind whose one person is busy gives WaitingForWorkers, with or without
// needsFreeWorkers; when that flag is set and the kind has no person at all, the answer is
// Impossible.
TEST_F(SubjectClick, OperationStatus)
{
    Map::cPerson* person = AddWorker(10, 300, 300);
    struct Case {
        const char* name;
        OpState state;
        float x;
        int foodHeld;
        bool workerFree;
        bool needsFree;
        Status status;
    };
    const Case cases[] = {
        {"busy", OpState::Walking, 400, 2, true, false, Status::Busy},
        {"working", OpState::Working, 400, 2, true, false, Status::Busy},
        {"unreachable", OpState::Idle, 5000, 2, true, false, Status::Impossible},
        {"cannot pay", OpState::Idle, 400, 1, true, false, Status::Impossible},
        {"can do", OpState::Idle, 400, 2, true, false, Status::Ready},
        {"started, waiting", OpState::Started, 400, 2, true, false, Status::WaitingForWorkers},
        {"no free worker", OpState::Idle, 400, 2, false, false, Status::WaitingForWorkers},
        {"needs free, has them", OpState::Idle, 400, 2, false, true, Status::WaitingForWorkers},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickSubject* subject = AddClickSubject(++id, c.x, "", Game::cResources{{0, 2, 0, 0}});
        subject->operation.state = c.state;
        subject->needsFreeWorkers = c.needsFree;
        subject->SetOrdered(true);
        store.amounts = Game::cResources{{0, c.foodHeld, 0, 0}};
        person->state = c.workerFree ? Map::PersonState::Free : Map::PersonState::Working;
        EXPECT_EQ(subject->GetOperationStatus(), c.status);
        // The subjects stay on the map for the rest of the test, so each one is set idle before
        // the next row is asked.
        subject->operation.state = Game::OperationState::Idle;
    }

    ClickSubject* warrior = AddClickSubject(40, 400, "Warrior");
    warrior->needsFreeWorkers = true;
    EXPECT_EQ(warrior->GetOperationStatus(), Map::OperationStatus::Impossible)
        << "needs free workers, none of the kind";
}

// The hint names what stops a clicked subject. A missing special kind asks for its hut or tent, a
// missing Worker for more workers. When the kind exists but is busy, the Warrior and the daughters
// have hints of their own, while Worker and Dragon share NOFREEWORKER in Normal; a busy Worker
// gives none in Multiclick. A subject that is not operable gets NOPATH if it is out of reach or
// its kind is missing, even at the reachable x of 400.
TEST_F(SubjectClick, BlockedHints)
{
    struct Case {
        const char* name;
        const char* kind;   // of the subject
        const char* person; // the one person's kind (null: none)
        bool personFree;
        float x;
        int mode;
        bool operable;
        bool clicked;
        const char* hint; // null: none
    };
    const Case cases[] = {
        {"not clicked", "Warrior", nullptr, true, 400, GameMode::Normal, true, false, nullptr},
        {"no Warrior", "Warrior", "Worker", true, 400, GameMode::Normal, true, true,
         "#OBJECT_HINT_YOUNEEDWARRIORHUT"},
        {"no Exorcist", "Exorcist", nullptr, true, 400, GameMode::Normal, true, true,
         "#OBJECT_HINT_YOUNEEDEXORCISTHUT"},
        {"no Dragon", "Dragon", nullptr, true, 400, GameMode::Normal, true, true,
         "#OBJECT_HINT_YOUNEEDDRAGONHUT"},
        {"no daughters", "DaughtersSpell", nullptr, true, 400, GameMode::Normal, true, true,
         "#OBJECT_HINT_YOUNEEDDAUGHTERSTENT"},
        {"no Worker", "", nullptr, true, 400, GameMode::Normal, true, true,
         "#OBJECT_HINT_NOTENOUGHWORKERS"},
        {"busy Warrior", "Warrior", "Warrior", false, 400, GameMode::Normal, true, true,
         "#OBJECT_HINT_WARRIORISBUSY"},
        {"busy Warrior, Multiclick", "Warrior", "Warrior", false, 400, GameMode::Multiclick,
         true, true, "#OBJECT_HINT_WARRIORISBUSY"},
        {"busy daughters", "DaughtersSpell", "DaughtersSpell", false, 400, GameMode::Normal,
         true, true, "#OBJECT_HINT_DAUGHTERSAREBUSY"},
        {"busy Worker, Normal", "", "Worker", false, 400, GameMode::Normal, true, true,
         "#OBJECT_HINT_NOFREEWORKER"},
        {"busy Dragon, Normal", "Dragon", "Dragon", false, 400, GameMode::Normal, true, true,
         "#OBJECT_HINT_NOFREEWORKER"},
        {"busy Worker, Multiclick", "", "Worker", false, 400, GameMode::Multiclick, true, true,
         nullptr},
        {"free Worker", "", "Worker", true, 400, GameMode::Normal, true, true, nullptr},
        {"no path", "", "Worker", true, 5000, GameMode::Normal, true, true,
         "#OBJECT_HINT_NOPATH"},
        {"not operable, no path", "Warrior", nullptr, true, 5000, GameMode::Normal, false, true,
         "#OBJECT_HINT_NOPATH"},
        {"not operable", "Warrior", "Warrior", false, 400, GameMode::Normal, false, true,
         nullptr},
        {"not operable, no Warrior", "Warrior", nullptr, true, 400, GameMode::Normal, false,
         true, "#OBJECT_HINT_NOPATH"},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLevel();
        SetMode(c.mode);
        // The person of the kind lives in the barn; "no path" keeps a Worker at home so that
        // only the path fails.
        if (c.person) {
            Map::cPerson* person = AddWorker(10, 300, 300, false, c.person);
            if (!c.personFree)
                person->state = Map::PersonState::Working;
        }
        ClickSubject* subject = AddClickSubject(++id, c.x, c.kind);
        subject->operable = c.operable;
        // Sets the clicked flag without a click, so no refusal or started order interferes.
        subject->SetOrdered(c.clicked);
        const char* hint = subject->GetBlockedHint();
        // A null hint is turned into a word first, since a std::string cannot be built from a null
        // pointer.
        EXPECT_EQ(std::string(hint ? hint : "(none)"), std::string(c.hint ? c.hint : "(none)"));
    }
}

// The hint shows on an idle subject, operable or not; the marker needs an operable one and also
// shows while the record is Working. Closed, started and walking subjects show neither, and
// OnMouseOver answers false for them.
TEST_F(SubjectClick, HoverShowsTheHintAndTheFocusMarker)
{
    AddWorker(10, 300, 300);
    ClickSubject* subject = AddClickSubject(20, 400);
    auto* hint = new Icon::cObjectInfo();
    hint->id = 21;
    hint->parentId = subject->id;
    hint->SetSubType("hint");
    gMap->AddObject(hint);
    auto* marker = new Map::cObject();
    marker->id = 22;
    marker->parentId = subject->id;
    marker->SetSubType("focusMarker");
    marker->SetHidden(true);
    gMap->AddObject(marker);

    struct Case {
        const char* name;
        OpState state;
        bool closed;
        bool operable;
        bool answer;
        bool hintShown;
        bool markerShown;
    };
    const Case cases[] = {
        {"idle, operable", OpState::Idle, false, true, true, true, true},
        {"idle, not operable", OpState::Idle, false, false, true, true, false},
        {"closed", OpState::Idle, true, true, false, false, false},
        {"started", OpState::Started, false, true, false, false, false},
        {"walking", OpState::Walking, false, true, false, false, false},
        {"working", OpState::Working, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hidden again for each row, so a child that is visible afterwards was shown by this
        // hover.
        hint->SetHidden(true);
        marker->SetHidden(true);
        subject->operation.state = c.state;
        subject->closed = c.closed;
        subject->operable = c.operable;
        // Raised for each row, so the last check can see the flag cleared where the hover is
        // answered and kept where it is not.
        subject->SetOrdered(true);
        EXPECT_EQ(subject->OnMouseOver(gPoint{400, 400}), c.answer);
        EXPECT_EQ(!hint->IsHidden(), c.hintShown);
        EXPECT_EQ(!marker->IsHidden(), c.markerShown);
        EXPECT_EQ(subject->clicked, !c.answer) << "hovering clears the clicked flag";
    }
}

// Leaving a subject resets refusalCount and hides its children. The marker goes at once; a
// cObjectInfo hint that is already shown is asked to hide and fades, with a delay first if a click
// was refused.
TEST_F(SubjectClick, LeavingHidesTheHintThroughItsOwnFadeAfterARefusal)
{
    ClickSubject* subject = AddClickSubject(20, 400, "Warrior"); // refused: no Warrior
    auto* hint = new Icon::cObjectInfo();
    hint->id = 21;
    hint->parentId = subject->id;
    hint->SetSubType("hint");
    gMap->AddObject(hint);
    auto* marker = new Map::cObject();
    marker->id = 22;
    marker->parentId = subject->id;
    marker->SetSubType("focusMarker");
    gMap->AddObject(marker);

    subject->OnMouseOut(gPoint{});
    EXPECT_TRUE(hint->IsHidden());
    EXPECT_TRUE(marker->IsHidden());

    // A hint shown without a pending show fades out: at once without refusals...
    hint->SetHidden(false);
    hint->showPending = false;
    subject->OnMouseOut(gPoint{});
    EXPECT_TRUE(hint->hideRequested);
    EXPECT_TRUE(hint->delayTimer.IsStopped());
    EXPECT_FALSE(hint->fadeTimer.IsStopped());

    // ...and after its 100 ms delay when a click was refused.
    hint->SetHidden(false);
    hint->showPending = false;
    marker->SetHidden(false);
    subject->OnClick(true);
    // The delay depends on this count, so without the refusal the checks below would test the
    // other road.
    ASSERT_EQ(subject->refusalCount, 1);
    subject->OnMouseOut(gPoint{});
    EXPECT_TRUE(hint->hideRequested);
    EXPECT_FALSE(hint->delayTimer.IsStopped());
    EXPECT_EQ(hint->delayTimer.period, Icon::kHintHideDelayMs);
    EXPECT_TRUE(hint->fadeTimer.IsStopped()) << "the fade waits for the delay";
    EXPECT_TRUE(marker->IsHidden());
    // Leaving uses the refusals up, so the next leave fades at once again.
    EXPECT_EQ(subject->refusalCount, 0);

    // A hint child of another class is hidden at once whatever the refusals.
    ClearLevel();
    // ClearLevel has deleted the first subject with its hint and marker, so their pointers are not
    // used from here on.
    ClickSubject* other = AddClickSubject(30, 400, "Warrior");
    auto* plain = new Map::cObject();
    plain->id = 31;
    plain->parentId = other->id;
    plain->SetSubType("hint");
    gMap->AddObject(plain);
    other->OnClick(true);
    other->OnMouseOut(gPoint{});
    EXPECT_TRUE(plain->IsHidden());
}

// ChooseSign picks by rank: unreachable sign, then yes sign, then no sign. The no sign's last
// frame is held for a limited time after its run, the yes sign's for as long as signShown is set.
TEST_F(SubjectClick, TheSignsTakeTurns)
{
    ClickSubject* subject = AddClickSubject(20, 400);
    using Choice = Map::cSubjectObject::sSignChoice;
    auto expect = [&](const Core::cAnimationPlayer* sign, bool lastFrame, const char* what) {
        const Choice choice = subject->ChooseSign();
        EXPECT_EQ(choice.sign, sign) << what;
        if (sign) {
            EXPECT_EQ(choice.lastFrame, lastFrame) << what;
        }
    };
    expect(nullptr, false, "nothing at first");

    subject->RefuseFeedback();
    expect(&subject->noSign, false, "the no sign runs");
    // 200 ms is the sign's whole period, so this one update both ends the run and starts the hold.
    Step(subject, 200);
    expect(&subject->noSign, true, "its last frame is held");
    // The hold starts with the update in which the sign ended, and counts that update.
    Step(subject, 175);
    expect(&subject->noSign, true, "still held at 375 ms");
    // The hold has now had 200 + 175 + 25 = 400 ms, its full length.
    Step(subject, 25);
    expect(nullptr, false, "the hold ends at 400 ms");

    subject->RefuseFeedback();
    subject->ShowSign(true);
    expect(&subject->yesSign, false, "a running yes sign before the no sign");
    // Both signs run side by side: this step ends the yes sign and the no sign together, and the
    // no sign's hold begins behind the yes sign.
    Step(subject, 200);
    expect(&subject->yesSign, true, "the yes sign's last frame while shown");
    // Clearing the flag uncovers the no sign, whose hold stands at 200 of 400 ms.
    subject->signShown = false;
    expect(&subject->noSign, true, "then the held no sign");

    subject->SetUnreachableSign(true);
    subject->ShowSign(true);
    // No update has run since the sign was set, and it is already on its last frame: it stands
    // still instead of playing.
    expect(&subject->unreachableSign, true, "the unreachable sign before all");
    // Takes away the unreachable and yes signs. The hold is still at 200 ms, as no update has run
    // since, so the no sign is left.
    subject->CancelOperation();
    expect(&subject->noSign, true, "cancelling stops the signs but not the hold");
}

} // namespace
