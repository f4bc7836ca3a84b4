// The totem: idle staging, the blast and the rising on a witch's cast.
#include "game/objects/bonuses/cTotem.h"

#include "core/anim/cAnimationManager.h"
#include "core/fx/cSimplePyro.h"
#include "core/util/Random.h"
#include "core/util/dbgLog.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/objects/economyShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cstring>

namespace Map {

namespace {

// Stages an idling totem, blows it up after a worker's arrival and raises it again when a witch's
// cast names it. An order goes through TryStartOperation, OnWorkerArrived sets the blast timer,
// and Update calls BlowUp when it ends. The collapse and the rising share animation slot 1, and
// its reverse flag tells them apart both for playing and for what follows the end. totemState goes
// to 2 with the blast and back to 0 with the rising, which makes the totem open to orders again.
constexpr const char* kTotemSoundsFile = "data/obstacles/sounds.ini";
constexpr int32_t kTotemIdleFromMs = 10000;
constexpr int32_t kTotemIdleToMs = 20000;
constexpr int32_t kTotemIdleAgainMs = 20000;
constexpr int32_t kTotemSunShineLayer = 52;
constexpr int kTotemWalkAction = 2;
constexpr int kTotemWorkAction = 9;
constexpr int kTotemReleaseMode = 2;
// GameEvent::TotemDarkens on rising: the darkened area's timings and radii.
constexpr int32_t kTotemRiseParams[5] = {1000, 1000, 2000, 50, 1};

// The match is exact and case-sensitive. It selects the explosion effect in BlowUp; the idle
// bubbles in Update are for "polip" alone.
bool totemIsWater(const char* subType)
{
    return std::strcmp(subType, "polip") == 0 || std::strcmp(subType, "watertotem") == 0;
}

} // namespace

bool cTotem::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    effectName.Set(iniGetString(file, section, "effectName", ""));
    effectName2.Set(iniGetString(file, section, "effectName2", ""));
    SetFlipX(iniGetInt(file, section, "flipX", 0) != 0);
    wells = iniGetInt(file, section, "wells", 0);
    animFrameShift = iniGetInt(file, section, "AnimFrameShift", 0);
    totemState = iniGetInt(file, section, "state", 0);
    // A sprite already set for slot 2 is kept. When the manager does not have "Totem_green", the
    // slot stays as it was.
    if (!anims[2].sprite)
        if (const Core::cAnimationPlayer* green = Core::gAnimationManager.Get("Totem_green"))
            SetAnimationSlot(2, green);
    const char* names[2] = {effectName.c_str(), effectName2.c_str()};
    for (int i = 0; i < 2; ++i) {
        if (effects[i])
            effects[i]->Delete();
        // An empty name leaves a null entry, which is why the loops over the effects test each
        // pointer.
        effects[i] = *names[i] ? new FxManager::cSimplePyro(names[i]) : nullptr;
    }
    if (wells > 0)
        dbgLogPrintf(0, "[cTotem] %s: wells=%d, and nothing links a well: it cannot be blown up",
                     name.c_str(), wells);
    return true;
}

void cTotem::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::WitchCasts, this);
}

void cTotem::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    // A cast is meant for one name, so each subscribed totem has to compare it with its own.
    if (event.type == GameEvent::WitchCasts && event.nameId == nameId)
        Rise();
}

OperationStatus cTotem::GetOperationStatus()
{
    const OperationStatus status = cSubjectObject::GetOperationStatus();
    // Only Ready is turned into Impossible; any other status from the subject passes unchanged,
    // without asking whether the order is allowed.
    return status == OperationStatus::Ready && !IsOperationAllowed() ? OperationStatus::Impossible
                                                                     : status;
}

void cTotem::OnLevelLoaded()
{
    // Goes straight to cObject's version, past any override in cSubjectObject.
    cObject::OnLevelLoaded();
    workerKindId = mapNameId(workerType.c_str());
    soundSet.Load(kTotemSoundsFile, "Totem");
    // The random phase keeps totems loaded together from idling in step.
    SetAnimation(0, true);
    if (totemState == 2) {
        anims[1].SetFlag(Core::ANIM_LOOP, false);
        anims[1].SetFlag(Core::ANIM_STICK_ON_END, true);
    }
    for (FxManager::cSimplePyro* effect : effects) {
        if (!effect)
            continue;
        effect->SetPosition(static_cast<float>(static_cast<int32_t>(x) + gameSideOffset()),
                            static_cast<float>(static_cast<int32_t>(y)));
        // Position and mirroring are set before Start, so the effect begins at the totem and faces
        // its way.
        effect->MoveToPixel(static_cast<int32_t>(x) + gameSideOffset(), static_cast<int32_t>(y));
        if (isFlipX)
            effect->Mirror();
        effect->Start();
    }
    currentAnim = 0;
    obstacleRunTimer(idleTimer, Random::getPeriod(kTotemIdleFromMs, kTotemIdleToMs, false));
}

bool cTotem::Update(int dt)
{
    // The timer swaps slots 0 and 2. After the random first period, an idle action of 1500 ms runs
    // for 1500 ms, then slot 0 for a fixed 20000, and so on. In slot 1 neither branch applies, so
    // a collapse or rising is not cut short.
    if (idleTimer.Update(dt)) {
        if (currentAnim == 2) {
            SetAnimation(0, false);
            obstacleRunTimer(idleTimer, kTotemIdleAgainMs);
        } else if (currentAnim == 0) {
            SetAnimation(2, false);
            if (std::strcmp(subType.c_str(), "polip") == 0 && gMap)
                gMap->SpawnEffect("Bubbles", layer + 2, -1, obstacleRoundedPoint(*this));
            // The slot's own length is the period, so slot 0 returns when the idle action has
            // played once.
            obstacleRunTimer(idleTimer, anims[2].timer.period);
        }
    }
    if (blastTimer.Update(dt))
        BlowUp();
    soundSet.Update(dt);
    return cSubjectObject::Update(dt);
}

bool cTotem::UpdateAnimation(int dt)
{
    // For slot 1 the subject's update is bypassed, so the effects have to be advanced by hand
    // below.
    if (currentAnim != 1)
        return cSubjectObject::UpdateAnimation(dt);
    const bool ended = anims[1].Update(dt);
    for (FxManager::cSimplePyro* effect : effects)
        if (effect)
            effect->Update(static_cast<float>(dt));
    // A rising that has ended goes over to idling. A collapse has no reverse flag and therefore
    // stays on its last frame.
    if (ended && (anims[1].flags & Core::ANIM_REVERSE))
        SetAnimation(0, false);
    return ended;
}

bool cTotem::UpdateAfterLevelEnd(int dt)
{
    // Only animations go on after the level's end. The idle and blast timers are not advanced from
    // here, so a pending blast does not go off through this call.
    return UpdateAnimation(dt);
}

void cTotem::Draw(const sDrawContext* context)
{
    if (mapContextUsable(context))
        cSubjectObject::Draw(context); // the subject, then effects 0 and 1
}

bool cTotem::IsOperable()
{
    return true;
}

bool cTotem::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::Repair, cost, true);
}

void cTotem::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleSpendHintKeys(title, spend, get);
}

bool cTotem::IsOperationAllowed()
{
    // The counts have to be equal; more linked wells than the key asks for would also forbid the
    // order.
    return linkedWells == wells;
}

void cTotem::OnOperationNotAllowed() {}

bool cTotem::OnWorkerArrived(int32_t personId)
{
    // When the subject turns the arrival down, neither the sound nor the blast timer starts.
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    soundSet.Play(0, static_cast<int32_t>(x), operationTable.ScaledTime(OperationKind::Repair),
                  operationTable.speedFactor);
    // The delay is fixed and does not follow the scaled work time given to the sound above.
    obstacleRunTimer(blastTimer, kTotemBlastMs);
    return true;
}

StartAnswer cTotem::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // A totem that is dormant or blown up, or a question not coming from the player, gets the
    // subject's answer with no operation started.
    if (!byPlayer || answer != StartAnswer::Allowed || totemState != 0)
        return answer;
    // Asked only once an order would really start, so a question not from the player can be
    // Allowed without the resources being there.
    if (!CanAfford(OperationKind::Repair))
        return StartAnswer::Refused;
    operation.walkAction = kTotemWalkAction;
    operation.workAction = kTotemWorkAction;
    operation.releaseMode = kTotemReleaseMode;
    StartOperation(OperationKind::Repair);
    return StartAnswer::Started;
}

void cTotem::BlowUp()
{
    Close();
    // The explosion appears only for a totem with a second effect, that is, with effectName2 set;
    // "SunShine" needs only the map.
    if (effects[1] && gMap)
        gMap->SpawnEffect(totemIsWater(subType.c_str()) ? "TotemExplosionWB" : "TotemExplosion",
                          layer + 2, -1, obstacleRoundedPoint(*this));
    if (gMap)
        gMap->SpawnEffect("SunShine", kTotemSunShineLayer, -1, obstacleRoundedPoint(*this));
    Core::cAnimationPlayer& collapse = anims[1];
    // An earlier rising leaves this flag set. Without clearing it the collapse would play
    // backwards, and UpdateAnimation would then return the totem to idling.
    collapse.SetFlag(Core::ANIM_REVERSE, false);
    collapse.SetFlag(Core::ANIM_LOOP, false);
    collapse.SetFlag(Core::ANIM_STICK_ON_END, true);
    SetAnimation(1, false);
    totemState = 2;
    OpenFogArea(2000, 50);
    obstaclePostNamedEvent(GameEvent::ObjectCompleted, *this);
    economyPostPointEvent(GameEvent::TotemBlownUp, *this);
    // The effects are stopped but not deleted, so UpdateAnimation can go on advancing them during
    // the collapse.
    for (FxManager::cSimplePyro* effect : effects)
        if (effect)
            effect->Stop(false);
}

void cTotem::Rise()
{
    Core::cAnimationPlayer& rising = anims[1];
    // The collapse played backwards serves as the rising. The flag also makes UpdateAnimation
    // select slot 0 at the end.
    rising.SetFlag(Core::ANIM_REVERSE, true);
    rising.SetFlag(Core::ANIM_LOOP, false);
    rising.SetFlag(Core::ANIM_STICK_ON_END, true);
    SetAnimation(1, false);
    // Set at once, not at the end of the animation, so the state test in TryStartOperation already
    // passes while the totem is rising.
    totemState = 0;
    gamePostEvent(GameEvent::TotemDarkens, [this](Game::cEvent& e) {
        e.objectId = id;
        e.x = static_cast<int32_t>(x);
        e.y = static_cast<int32_t>(y);
        e.param0 = kTotemRiseParams[0];
        e.param1 = kTotemRiseParams[1];
        e.param2 = kTotemRiseParams[2];
        e.param3 = kTotemRiseParams[3];
        e.param4 = kTotemRiseParams[4];
    });
    SetFlag(OBJECT_FOG_AREA, true);
}

} // namespace Map
