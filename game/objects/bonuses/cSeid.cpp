// The seid: its node animations and the activation.
#include "game/objects/bonuses/cSeid.h"

#include "core/anim/N_Animation.h"
#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/objects/economyShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cmath>
#include <string>

namespace Map {

namespace {

// Shows a stone through one of three node animations and takes it from dormant through activating
// to active. A player's order passes TryStartOperation, the worker's arrival starts the sound, and
// the finished operation closes the stone and begins the activation. UpdateAnimation then turns
// the stone active when that animation has run out. seidState holds the stage, while currentAnim
// and playTime say what Draw shows, so the stage and the slot have to be changed together.
constexpr const char* kSeidSoundsFile = "data/obstacles/sounds.ini";
constexpr int kSeidWalkAction = 2;
constexpr int kSeidWorkAction = 9;
constexpr int kSeidReleaseMode = 2;

} // namespace

cSeid::~cSeid()
{
    // The seid owns these animations. The loop variable is a reference, so the null lands in the
    // array itself.
    for (N_Animation*& anim : nodeAnims) {
        delete anim;
        anim = nullptr;
    }
}

bool cSeid::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    seidState = iniGetInt(file, section, "state", 0);
    animationDirectory.Set(iniGetString(file, section, "animationDirectory", ""));
    for (int i = 0; i < kSeidAnimations; ++i) {
        const std::string key = "newAnim" + std::to_string(i);
        nodeAnimNames[i].Set(iniGetString(file, section, key.c_str(), ""));
        // Freed before the name is checked, so a second load neither leaks the old animation nor
        // keeps it under a key that is now empty.
        delete nodeAnims[i];
        nodeAnims[i] = nullptr;
        if (nodeAnimNames[i].Length() == 0)
            continue;
        // No separator is added between the two parts, so the directory key has to end with one:
        // "a/" and "b.anm2" give "a/b.anm2", but "a" gives "ab.anm2".
        const std::string path = std::string(animationDirectory.c_str()) + nodeAnimNames[i].c_str();
        nodeAnims[i] = new N_Animation(0);
        nodeAnims[i]->Load(path.c_str(), nullptr, 1, animationDirectory.c_str());
        nodeAnims[i]->m_loop = 1;
        nodeAnims[i]->SetFlagTree(1);
    }
    SetAnimation(seidState, false);
    if (effects[0])
        effects[0]->Delete();
    effects[0] = new FxManager::cSimplePyro("SeidActivation");
    soundSet.Load(kSeidSoundsFile, "Totem");
    return true;
}

void cSeid::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::WitchCasts, this);
}

void cSeid::SetAnimation(int slot, bool)
{
    // A slot out of range is ignored and the current animation plays on. The phase argument is
    // unused: a slot starts from its beginning.
    if (slot < 0 || slot >= kSeidAnimations)
        return;
    currentAnim = slot;
    playTime = 0.0f;
}

N_Animation* cSeid::CurrentNodeAnimation() const
{
    // Null also stands for a slot whose name was empty at load, so callers have to test the
    // result.
    return currentAnim >= 0 && currentAnim < kSeidAnimations ? nodeAnims[currentAnim] : nullptr;
}

bool cSeid::UpdateAnimation(int dt)
{
    // dt is in milliseconds and playTime in seconds: 16 ms adds 0.016.
    playTime += static_cast<float>(dt) / 1000.0f;
    N_Animation* anim = CurrentNodeAnimation();
    // A missing animation counts as zero long, so an activation without one turns active at the
    // first update with a positive dt.
    const float length = anim ? anim->CalcDuration() : 0.0f;
    if (playTime > length) {
        if (seidState == 1) {
            seidState = 2;
            SetAnimation(2, false);
        } else {
            // The overshoot is dropped: with a length of 2.0 s, a time of 2.016 restarts at 0, not
            // at 0.016.
            playTime = 0.0f;
        }
    }
    return cSubjectObject::UpdateAnimation(dt);
}

bool cSeid::Update(int dt)
{
    soundSet.Update(dt);
    return cSubjectObject::Update(dt);
}

void cSeid::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    const int sx = static_cast<int>(std::lround(x)) + gameSideOffset() + context->x;
    const int sy = static_cast<int>(std::lround(y)) + context->y;
    if (N_Animation* anim = CurrentNodeAnimation()) {
        // Loading switched all parts on, so the "Hover" part has to be set from the highlight
        // before each drawing.
        if (N_Animation* hover = anim->FindNode("Hover"))
            hover->SetFlagTree(IsHighlighted() ? 1 : 0);
        anim->Draw(playTime, static_cast<float>(sx), static_cast<float>(sy), 1.0f, 1.0f, 1.0f,
                   0.0f);
    }
    if (effects[0])
        effects[0]->Render();
    DrawSign(gPoint{sx + boundX - boundXS, sy + boundY - boundYS});
}

bool cSeid::IsOperable()
{
    return true;
}

bool cSeid::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    // Only the cost is filled in; the other two resource sets are left untouched.
    return GetMissingResources(OperationKind::Repair, cost, true);
}

void cSeid::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleSpendHintKeys(title, spend, get);
}

bool cSeid::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    soundSet.Play(0, static_cast<int32_t>(x), operationTable.ScaledTime(OperationKind::Repair),
                  operationTable.speedFactor);
    return true;
}

bool cSeid::OnOperationComplete()
{
    // The subject's answer is kept for the caller but does not decide whether the activation goes
    // on.
    const bool answer = cSubjectObject::OnOperationComplete();
    Close();
    // UpdateAnimation looks at this state, not at the slot, when the time runs out. Left at 0,
    // slot 1 would loop and the seid would never turn active.
    seidState = 1;
    SetAnimation(1, false);
    StartEffect(0);
    obstaclePostNamedEvent(GameEvent::ObjectCompleted, *this);
    economyPostPointEvent(GameEvent::SeidActivated, *this);
    PlaySound("Seid");
    return answer;
}

StartAnswer cSeid::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // A question not coming from the player, or a seid already activated, gets the subject's
    // answer and starts nothing.
    if (!byPlayer || answer != StartAnswer::Allowed || seidState != 0)
        return answer;
    if (!CanAfford(OperationKind::Repair))
        return StartAnswer::Refused;
    operation.walkAction = kSeidWalkAction;
    operation.workAction = kSeidWorkAction;
    operation.releaseMode = kSeidReleaseMode;
    StartOperation(OperationKind::Repair);
    return StartAnswer::Started;
}

} // namespace Map
