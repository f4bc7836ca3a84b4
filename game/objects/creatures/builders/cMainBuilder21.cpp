// The main builder of level 21: refused until his giant is gone, then worked on;
// GameEvent::MainBuilderCalls.
#include "game/objects/creatures/builders/cMainBuilder21.h"

#include "core/util/Random.h"
#include "engine/config/iniApi.h"
#include "engine/config/locText.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/model/cGameModel.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/errands/errandShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Runs a three-stage cycle on one timer and gates the repair order behind a flag that an event
// sets. OnLevelLoaded starts the first idle; after that, an expiry of stageTimer in Update picks
// the next stage: idle leads to the turn, while the turn and the work both lead back to idle.
// OnWorkerArrived cuts into this cycle by setting the worked stage and re-arming the same timer.
// OnEvent raises giantGone, which the order, cost and hint methods read, so their answers change
// together.
constexpr const char* kMainBuilderChildScript = "data/obstacles/icons.ini";
constexpr const char* kMainBuilderSoundsFile = "data/obstacles/sounds.ini";
constexpr const char* kMainBuilderHintKey = "#DRIVE_AWAY_GIANT_FIRST";
constexpr const char* kMainBuilderWorkingHint = "#OBJECT_HINT_REPAIR";
constexpr int kMainBuilderWalkAction = 3;
constexpr int kMainBuilderWorkAction = 1;
constexpr int kMainBuilderReleaseMode = 2;

} // namespace

cMainBuilder21::cMainBuilder21()
{
    stageTimer.Stop();
    SetFlag(OBJECT_CLICKABLE, true);
}

void cMainBuilder21::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    // A builder without a target (name id 0) never matches a nameless event.
    if (event.type == GameEvent::Giant20Dead && event.nameId != 0 &&
        event.nameId == mapNameId(targetTag.c_str()))
        giantGone = true;
}

void cMainBuilder21::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::Giant20Dead, this);
}

bool cMainBuilder21::LoadFromIni(const char* file, const char* section)
{
    const bool loaded = cSubjectObject::LoadFromIni(file, section);
    targetTag.Set(iniGetString(file, section, "targetTag", ""));
    return loaded;
}

void cMainBuilder21::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    errandSaveChildScript(*this, file, kMainBuilderChildScript);
    // The key goes into the section named after this object, so without a file or a name there is
    // no place to write it.
    if (file && *file && name.Length() != 0)
        iniSetString(file, name.c_str(), "targetTag", targetTag.c_str(), false);
}

void cMainBuilder21::GetChildScriptIni(char* out, int size)
{
    errandChildScript(kMainBuilderChildScript, out, size);
}

void cMainBuilder21::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    soundSet.Load(kMainBuilderSoundsFile, subType.c_str());
    hint.Set(locGetTextUtf8(kMainBuilderHintKey, kMainBuilderHintKey));
    Idle();
}

void cMainBuilder21::Idle()
{
    stage = MAINBUILDER_IDLE;
    SetAnimation(MAINBUILDER_IDLE, false);
    // The draw is a whole number of slot lengths, so idling ends on a loop boundary: with a length
    // of 800 and a draw of 3 the timer gets 2400, and with a draw of 0 it gets 0.
    const int32_t runs = Random::get(kMainBuilderIdleRuns, true);
    obstacleRunTimer(stageTimer, runs * creatureSlotLength(*this, MAINBUILDER_IDLE));
}

bool cMainBuilder21::Update(int dt)
{
    // The subject's answer is kept until the end, so the stages and sounds still advance on the
    // frame in which it reports removal.
    const bool removed = cSubjectObject::Update(dt);
    if (stageTimer.Update(dt)) {
        if (stage == MAINBUILDER_IDLE) {
            stage = MAINBUILDER_TURN;
            SetAnimation(MAINBUILDER_TURN, false);
            obstacleRunTimer(stageTimer, creatureSlotLength(*this, MAINBUILDER_TURN));
        } else {
            // This test must come before Idle, which overwrites stage. A finished turn posts
            // nothing.
            if (stage == MAINBUILDER_WORKED) {
                const int32_t id = nameId;
                gamePostEvent(GameEvent::MainBuilderCalls, [&](Game::cEvent& e) { e.nameId = id; });
            }
            Idle();
        }
    }
    soundSet.Update(dt);
    return removed;
}

bool cMainBuilder21::IsOperable()
{
    // IsNotWorking is virtual, so an override of it changes this answer too. Idle and turn both
    // count as operable.
    return IsNotWorking();
}

bool cMainBuilder21::IsNotWorking()
{
    return stage != MAINBUILDER_WORKED;
}

bool cMainBuilder21::WantsWorkerFromHome()
{
    return true;
}

StartAnswer cMainBuilder21::TryStartOperation(bool byPlayer)
{
    // The subject's own checks are not reached while the giant is there, and the refusal holds for
    // calls not made by the player as well. If no object carries the target's name, the refusal
    // comes without a pointer.
    if (!giantGone) {
        if (targetTag.Length() > 0 && gMap) {
            if (cObject* giant = gMap->FindByName(targetTag.c_str())) {
                giant->SetHighlight(true);
                gameShowHintMarker(giant->id, true);
            }
        }
        return StartAnswer::Refused;
    }
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // A call that is not the player's gets the subject's answer unchanged and places no order.
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    return errandOrder(*this, OperationKind::Repair, kMainBuilderWalkAction, kMainBuilderWorkAction,
                       kMainBuilderReleaseMode, false);
}

bool cMainBuilder21::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    if (giantGone)
        return GetMissingResources(OperationKind::Repair, cost, true);
    // The cost is zeroed, not left as it came, so the caller does not read old amounts.
    if (cost)
        *cost = Game::cResources{};
    return true;
}

void cMainBuilder21::GetHintKeys(const char** title, const char** spend, const char** get)
{
    if (giantGone)
        obstacleSpendHintKeys(title, spend, get);
    else
        mapSetHintKeys(title, spend, get, nullptr, nullptr, nullptr);
}

const char* cMainBuilder21::GetHint()
{
    return giantGone ? nullptr : hint.c_str();
}

const char* cMainBuilder21::GetBlockedHint()
{
    const char* subjects = cSubjectObject::GetBlockedHint();
    if (subjects && *subjects)
        return subjects;
    // This reads the operation's state, not stage: stage leaves the worked value as soon as the
    // timer for slot 2 runs out.
    return operation.state == Game::OperationState::Working ? kMainBuilderWorkingHint : nullptr;
}

bool cMainBuilder21::OnWorkerArrived(int32_t personId)
{
    // When the subject answers false, the running idle or turn goes on undisturbed.
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    stage = MAINBUILDER_WORKED;
    SetAnimation(MAINBUILDER_WORKED, false);
    // Re-arming replaces whatever was left of the interrupted stage. With 300 left of an idle, the
    // work would otherwise end after 300 instead of after the full length of slot 2.
    obstacleRunTimer(stageTimer, creatureSlotLength(*this, MAINBUILDER_WORKED));
    Close();
    OnMouseOut(gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    PlaySound("Mainbuilder");
    return true;
}

} // namespace Map
