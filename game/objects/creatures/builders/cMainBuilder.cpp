// The main builder: the roses condition, his order and the call to the builders.
#include "game/objects/creatures/builders/cMainBuilder.h"

#include "core/util/Random.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/config/locText.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"
#include "game/rules/gameText.h"

namespace Map {

namespace {

// Lets the player order one job from the main builder and passes it on to the builders. An
// accepted order brings workers; when the last has arrived he plays his work animation, and the
// end of that animation in Update posts the call carrying his name id. PlaySlot ties each
// animation to the timer that ends it, so Update needs only the state to choose what follows. If
// roses are required, a single event that they came home unlocks the order.
constexpr const char* kMainBSoundsFile = "data/obstacles/sounds.ini";
constexpr const char* kMainBChildScript = "data/obstacles/icons.ini";
constexpr const char* kMainBRosesKey = "#BUILDER_NEEDS_ROSES";
constexpr int kMainBWalkAction = 3;
constexpr int kMainBWorkAction = 1;
constexpr int kMainBReleaseMode = 2;

} // namespace

cMainBuilder::cMainBuilder()
{
    // Keeps Update from acting on the timer until PlaySlot starts it, which first happens when the
    // workers have arrived.
    animTimer.Stop();
}

bool cMainBuilder::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    useRoses = iniGetInt(file, section, "useRoses", 0) != 0;
    sounds.Load(kMainBSoundsFile, subType.c_str());
    return true;
}

void cMainBuilder::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    // The name serves as the section, so without a file or a name there is nothing to write to.
    if (!file || !*file || name.Length() == 0)
        return;
    iniSetInt(file, name.c_str(), "useRoses", useRoses ? 1 : 0, false);
    iniSetString(file, name.c_str(), "childScript", kMainBChildScript, false);
}

void cMainBuilder::OnLevelLoaded()
{
    char text[100];
    // The count is at most 1, because one delivery is enough to satisfy the condition.
    gameTextWithCount(text, sizeof text, locGetTextUtf8(kMainBRosesKey, ""),
                      hasRoses ? 0 : 1);
    hintText.Set(text);
    cSubjectObject::OnLevelLoaded();
}

void cMainBuilder::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::RosesBroughtHome, this);
}

void cMainBuilder::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    if (event.type == GameEvent::RosesBroughtHome) {
        // Set whether or not this level uses the roses; useRoses is checked only where the flag is
        // read.
        hasRoses = true;
        hintText.Set("");
    }
}

StartAnswer cMainBuilder::TryStartOperation(bool byPlayer)
{
    // Refuses before the order is tried, so neither cost nor workers matter while the roses are
    // missing.
    if (useRoses && !hasRoses)
        return StartAnswer::Refused;
    return creatureTryStartOrder(*this, byPlayer, OperationKind::Repair, kMainBWalkAction,
                                 kMainBWorkAction, kMainBReleaseMode);
}

void cMainBuilder::PlaySlot(int slot, int32_t length)
{
    SetAnimation(slot, false);
    // The length is passed separately from the slot because the idle runs for several lengths,
    // while work and gesture take one.
    obstacleRunTimer(animTimer, length);
}

bool cMainBuilder::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    // Each arrival comes through here, but the work may start only once the operation as a whole
    // has arrived; until then the arrival is accepted without changing the state.
    if (operation.state != Game::OperationState::Arrived) // workers still on the way
        return true;
    state = MainBuilderState::Working;
    // This timer also delays the call: the builders are told when it fires, not when the workers
    // arrive.
    PlaySlot(MAINBUILDER_SLOT_WORK, creatureSlotLength(*this, MAINBUILDER_SLOT_WORK));
    Close();
    OnMouseOut(gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    PlaySound("Mainbuilder");
    return true;
}

bool cMainBuilder::Update(int dt)
{
    const bool removed = cSubjectObject::Update(dt);
    if (animTimer.Update(dt)) {
        if (state == MainBuilderState::Idle) {
            state = MainBuilderState::Gesture;
            PlaySlot(MAINBUILDER_SLOT_GESTURE,
                     creatureSlotLength(*this, MAINBUILDER_SLOT_GESTURE));
        } else {
            // The call depends on the state still being Working, so it must come before the reset
            // to Idle. Coming back from a gesture posts nothing.
            if (state == MainBuilderState::Working)
                gamePostEvent(GameEvent::MainBuilderCalls,
                              [&](Game::cEvent& e) { e.nameId = nameId; });
            state = MainBuilderState::Idle;
            // Scales a draw of 0 to 32767 down to 0 to 4: 20000 * 5 = 100000, shifted by 15 gives
            // 3. Draws below 6554 give 0, and then the idle's timer gets a length of zero.
            const int32_t runs = (Random::Draw(true, "") * 5) >> 15;
            PlaySlot(MAINBUILDER_SLOT_IDLE,
                     runs * creatureSlotLength(*this, MAINBUILDER_SLOT_IDLE));
        }
    }
    sounds.Update(dt);
    return removed;
}

bool cMainBuilder::WantsWorkerFromHome()
{
    return true;
}

bool cMainBuilder::IsOperable()
{
    // Idle and gesture both accept an order; only the work animation itself blocks it.
    return state != MainBuilderState::Working;
}

bool cMainBuilder::GetOperationCost(Game::cResources*, Game::cResources* cost,
                                    Game::cResources*)
{
    return creatureRepairCost(*this, cost);
}

void cMainBuilder::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleSpendHintKeys(title, spend, get);
}

const char* cMainBuilder::GetHint()
{
    // The same test as the refusal in TryStartOperation, so the hint appears just while the roses
    // hold up the order.
    return useRoses && !hasRoses ? hintText.c_str() : nullptr;
}

const char* cMainBuilder::GetBlockedHint()
{
    const char* key = cSubjectObject::GetBlockedHint();
    // The subject's own reason takes precedence; the repair text only fills in when it has none
    // and the work is under way.
    if ((!key || !*key) && operation.state == Game::OperationState::Working)
        return "#OBJECT_HINT_REPAIR";
    return key;
}

void cMainBuilder::GetChildScriptIni(char* out, int size)
{
    strCopyWholeChars(out, kMainBChildScript, size);
}

} // namespace Map
