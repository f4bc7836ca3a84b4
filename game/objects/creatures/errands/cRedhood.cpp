// The red hood: the gatherers called over, the deliveries counted, her thanks.
#include "game/objects/creatures/errands/cRedhood.h"

#include "core/util/Random.h"
#include "engine/config/locText.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/errands/errandShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"
#include "game/rules/gameText.h"

namespace Map {

namespace {
// Counts mushroom deliveries made by workers who are called over by an event, not by a click.
// KeyPartTaken reaches CallGatherer, which starts a free delivery record for that person;
// OnWorkerArrived plays the taking gesture, and Update counts the record once it is Finished. The
// count drives the hint and, at the fourth delivery, the thanks. One gesture timer is shared by
// the idle, taking and thanks animations, so whichever starts last sets when she returns to idle.
constexpr const char* kRedhoodSoundsFile = "data/obstacles/sounds.ini";
constexpr const char* kRedhoodWantedKey = "#REDHOOD_NEEDS_MUSHROOMS";
constexpr const char* kRedhoodThanksKey = "#REDHOOD_THANKS";
constexpr int kRedhoodWalkAction = 3;
constexpr int kRedhoodWorkAction = 16;
constexpr int kRedhoodReleaseMode = 1;

// Idle lasts a random number of passes of the idle slot, from 6 to 10: a slot of 500 ms gives 3000
// to 5000 ms.
int32_t redhoodIdleLength(const cObject& object)
{
    return Random::getPeriod(6, 10, false) * creatureSlotLength(object, REDHOOD_SLOT_IDLE);
}
} // namespace

cRedhood::cRedhood()
{
    // Each record keeps a raw pointer back to her, so a copied or moved object would leave its
    // records pointing at the old one.
    for (Game::cOperation& record : deliveries)
        record.subjectInterface = this;
    gestureTimer.Stop();
}

void cRedhood::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::KeyPartTaken, this);
}

void cRedhood::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    if (event.type == GameEvent::KeyPartTaken)
        CallGatherer(event.objectId2);
}

void cRedhood::CallGatherer(int32_t personId)
{
    // The first idle record takes the person: with records 0 and 1 busy, record 2 is used. If all
    // four are busy the call is dropped without notice, and nothing queues it.
    for (Game::cOperation& record : deliveries) {
        if (record.state != Game::OperationState::Idle)
            continue;
        record.deliver = false;
        record.walkAction = kRedhoodWalkAction;
        record.workAction = kRedhoodWorkAction;
        record.releaseMode = kRedhoodReleaseMode;
        record.Start(personId, OperationKind::GetResource, kRedhoodDeliveryMs, Game::cResources{});
        record.AssignPerson(this);
        return;
    }
}

bool cRedhood::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    // The sounds are picked by subType, so this follows the subject's load and is skipped when
    // that fails.
    sounds.Load(kRedhoodSoundsFile, subType.c_str());
    return true;
}

void cRedhood::OnLevelLoaded()
{
    obstacleRunTimer(gestureTimer, redhoodIdleLength(*this));
    cSubjectObject::OnLevelLoaded();
    SetHintWanted();
}

void cRedhood::SetHintWanted()
{
    char text[100];
    gameTextWithCount(text, sizeof text, locGetTextUtf8(kRedhoodWantedKey, kRedhoodWantedKey),
                      kRedhoodWanted - delivered);
    hint.Set(text);
}

bool cRedhood::Update(int dt)
{
    const bool answer = cSubjectObject::Update(dt);
    for (Game::cOperation& record : deliveries) {
        record.Update(dt);
        // Checked right after the record's own update. Counting goes by state, so a delivery
        // counts once only if its record leaves Finished by the next tick.
        if (record.state == Game::OperationState::Finished)
            CountDelivery();
    }
    if (gestureTimer.Update(dt))
        OnGestureTimer();
    return answer;
}

void cRedhood::CountDelivery()
{
    // Further deliveries after the fourth end here, which keeps the thanks from playing twice and
    // the wanted number from going below zero.
    if (delivered >= kRedhoodWanted)
        return;
    ++delivered;
    // From 2 the count goes to 3 and the hint asks for 1 more; from 3 it goes to 4, the test fails
    // and the thanks follow.
    if (delivered < kRedhoodWanted) {
        SetHintWanted();
        return;
    }
    const int32_t length = creatureSlotLength(*this, REDHOOD_SLOT_THANKS);
    obstacleRunTimer(gestureTimer, length);
    SetAnimation(REDHOOD_SLOT_THANKS, false);
    sounds.Play(1, static_cast<int32_t>(x), length, 1.0f);
    hint.Set(locGetTextUtf8(kRedhoodThanksKey, kRedhoodThanksKey));
}

void cRedhood::OnGestureTimer()
{
    // Any slot but idle leads back to idle, so taking and thanks end here too, without a branch of
    // their own.
    if (currentAnim != REDHOOD_SLOT_IDLE) {
        SetAnimation(REDHOOD_SLOT_IDLE, false);
        obstacleRunTimer(gestureTimer, redhoodIdleLength(*this));
    } else {
        SetAnimation(REDHOOD_SLOT_GESTURE, false);
        obstacleRunTimer(gestureTimer, creatureSlotLength(*this, REDHOOD_SLOT_GESTURE));
    }
}

bool cRedhood::OnClick(bool)
{
    return false;
}

void cRedhood::GetChildScriptIni(char* out, int size)
{
    errandChildScript(kErrandChildScript, out, size);
}

const char* cRedhood::GetHint()
{
    return hint.c_str();
}

bool cRedhood::OnWorkerArrived(int32_t personId)
{
    // The subject's handler is not called: arrivals are matched against the four delivery records
    // alone, and the first to accept stops the search.
    for (Game::cOperation& record : deliveries) {
        if (!record.OnWorkerArrived(personId))
            continue;
        sounds.Play(0, static_cast<int32_t>(x), 0, 1.0f);
        obstacleRunTimer(gestureTimer, creatureSlotLength(*this, REDHOOD_SLOT_TAKING));
        SetAnimation(REDHOOD_SLOT_TAKING, false);
        return true;
    }
    return false;
}

} // namespace Map
