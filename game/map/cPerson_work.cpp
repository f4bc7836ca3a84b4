// The person at work: starting work, arriving with cargo and bags, the order voice and the
// bonus events.
#include "game/map/cPerson.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/Random.h"
#include "game/map/mapLevel.h"
#include "game/model/cProfile.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"

#include <initializer_list>

namespace Map {

namespace {

constexpr int32_t kWorkArrivalMs = 100;
constexpr float kWorkSpeedBonus = 1.5f;
constexpr int kWorkVoiceFrom = 3;
constexpr int kWorkVoiceTo = 5;

// What a carried item does: the bag effect it shows while carried and the event its arrival
// posts (0: none; the bag effect only stops).
struct sWorkBag {
    const char* type;
    const char* effect; // null: no bag effect of its own
    int arrivalEvent;
};

const sWorkBag kWorkBags[] = {
    {"quill", "QuillInBag", GameEvent::QuillBroughtHome},
    {"berry", "BerryInBag", GameEvent::BerriesBroughtHome},
    {"heart", "HeartInBag", GameEvent::HeartBroughtHome},
    {"roses_bush", "RosesInBag", GameEvent::RosesBroughtHome},
    {"Key", "QuillInBag", GameEvent::KeyBroughtHome},
    {"chestgorn", "QuillInBag", GameEvent::HeartBroughtHome},
    {"mushroom", "QuillInBag", GameEvent::MushroomBroughtHome},
    {"keypart", nullptr, 0},
    {"egg23", nullptr, 0},
};

// The row of the bag kind (an object type's name id), or null.
const sWorkBag* workFindBag(int32_t bagKind)
{
    if (bagKind == 0)
        return nullptr;
    for (const sWorkBag& bag : kWorkBags)
        if (mapNameId(bag.type) == bagKind)
            return &bag;
    return nullptr;
}

gPoint workTruncated(float x, float y)
{
    return gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

} // namespace

void cPerson::StartWork(int, int32_t durationMs, int workDirection)
{
    state = PersonState::Working;
    if (workDirection == 8)
        FaceTarget();
    else
        direction = workDirection;
    walkSpeedFactor = fastOperations ? 2.0f : 1.0f;
    SetActionAnimation(action, direction, 0);
    if (action == PersonAction::Gather || action == PersonAction::GatherUp)
        gatherSounds.Play(0, static_cast<int32_t>(x), durationMs, 1.0f);
}

void cPerson::ResetAction()
{
    // A walk home that ends at the home object puts the person inside.
    if (state == PersonState::WalkingHome && homeId != -1 && target == homeId) {
        atHome = true;
        SetHidden(true);
    }
    state = PersonState::Free;
    idleVariation = false;
    actionTimer.Stop();
    if (kind == mapPersonKindId(PersonKind::Dragon)) {
        action = PersonAction::GoingSleep;
        arrivalTimer.SetPeriod(Player(action, direction).timer.period);
    } else {
        action = PersonAction::None;
        arrivalTimer.SetPeriod(kWorkArrivalMs);
    }
    arrivalTimer.Start(0);

    if (gEventRegistry) {
        Game::cEvent arrived(GameEvent::PersonArrived);
        arrived.objectId = id;
        arrived.objectId2 = target;
        arrived.typeId = kind;
        arrived.resourceKind = cargo.kind;
        arrived.amount = cargo.amount;

        const gPoint at = workTruncated(x, y);
        if (cargo.kind != ResourceKind::None && cargo.amount > 0) {
            const int32_t amount = cargo.amount + moreResources;
            if (gResourceStore)
                gResourceStore->Add(cargo.kind, amount, 1, at);
            gamePostEvent(GameEvent::CargoDelivered, [this, at, amount](Game::cEvent& e) {
                e.objectId = id;
                e.x = at.x;
                e.y = at.y;
                e.resourceKind = cargo.kind;
                e.amount = amount;
            });
        }
        if (const sWorkBag* bag = workFindBag(bagKind)) {
            if (bag->arrivalEvent != 0)
                gamePostEvent(bag->arrivalEvent, [this, at](Game::cEvent& e) {
                    e.objectId = id;
                    e.x = at.x;
                    e.y = at.y;
                });
            StopEffect(1);
        }
        cargo.kind = ResourceKind::None;
        bagKind = 0;
        if (gEventRegistry)
            gEventRegistry->Notify(arrived);
    }

    climbing = false;
    StopEffect(0);
    SetActionAnimation(action, direction, 0);
}

void cPerson::SetBagEffect(int32_t bag)
{
    bagKind = bag;
    const sWorkBag* row = workFindBag(bag);
    if (!row || !row->effect)
        return;
    if (effects[1]) {
        effects[1]->Stop(true);
        effects[1]->Delete();
    }
    effects[1] = new FxManager::cSimplePyro(row->effect);
    StartEffect(1);
}

void cPerson::PlayOrderVoice()
{
    const cProfile* profile = cProfile::Instance();
    if (!profile || !profile->voices)
        return;
    if (orderVoiceCounter > 0) {
        --orderVoiceCounter;
        return;
    }
    voiceSounds.Play(0, static_cast<int32_t>(x), 0, 1.0f);
    orderVoiceCounter = Random::getPeriod(kWorkVoiceFrom, kWorkVoiceTo, false);
}

void cPerson::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (!registry)
        return;
    for (const int type : {GameEvent::BonusSpeedOn, GameEvent::BonusSpeedOver,
                           GameEvent::BonusMoreResourcesOn, GameEvent::BonusMoreResourcesOver})
        registry->Subscribe(type, this);
}

void cPerson::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    switch (event.type) {
    case GameEvent::BonusSpeedOn:
        if (speed == gWorkerBaseSpeed) {
            speed *= kWorkSpeedBonus;
            if ((action == PersonAction::Move || action == PersonAction::MoveWithBag) &&
                kind != mapPersonKindId(PersonKind::Ragnar))
                StartEffect(0);
        }
        if (gWorkerSpeed == gWorkerBaseSpeed)
            gWorkerSpeed = kWorkSpeedBonus * gWorkerBaseSpeed;
        break;
    case GameEvent::BonusSpeedOver:
        if (speed > gWorkerBaseSpeed) {
            speed = gWorkerBaseSpeed;
            StopEffect(0);
        }
        gWorkerSpeed = gWorkerBaseSpeed;
        break;
    case GameEvent::BonusMoreResourcesOn:
        moreResources = 1;
        break;
    case GameEvent::BonusMoreResourcesOver:
        moreResources = 0;
        break;
    case GameEvent::BonusFastOperationsOn:
        fastOperations = true;
        break;
    case GameEvent::BonusFastOperationsOver:
        fastOperations = false;
        break;
    default:
        break;
    }
}

} // namespace Map
