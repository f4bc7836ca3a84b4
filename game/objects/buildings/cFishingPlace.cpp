// The fishing place: catches, regrowth and its node animation.
#include "game/objects/buildings/cFishingPlace.h"

#include "core/anim/N_Animation.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "game/objects/buildings/economySources.h"
#include "game/rules/cEventRegistry.h"

#include <string>

namespace Map {

namespace {
// Runs a fishing spot with a limited stock through its stages. A worker's arrival turns Ready into
// Fishing, and Update counts the finished catch and goes to Regrowing, or to Exhausted once
// `taken` reaches `resourceMax`. When the regrowth timer ends, the place is Ready again. The
// picture is a tree of named nodes, of which SwitchNode keeps the one for the stage switched on,
// while Draw adds its highlighted twin.
constexpr int kFishingWalkAction = 2;
constexpr int kFishingWorkAction = 0;
constexpr int kFishingReleaseMode = 3;
constexpr const char* kFishingReadyNode = "fishing1";
constexpr const char* kFishingRegrowNode = "fishing0";
constexpr const char kFishingHoverSuffix[] = "H";
} // namespace

cFishingPlace::~cFishingPlace()
{
    // The place owns the tree; currentNode only points into it and is never deleted by itself.
    delete tree;
}

bool cFishingPlace::LoadFromIni(const char* file, const char* section)
{
    if (!cFoodBush::LoadFromIni(file, section))
        return false;
    resourceMax = Core::LimitCount(iniGetInt(file, section, "resourceMax", 0));
    animationDirectory.Set(iniGetString(file, section, "animationDirectory", ""));
    newAnim.Set(iniGetString(file, section, "newAnim", ""));
    // Loading again replaces the earlier tree. currentNode is cleared with it, as it would
    // otherwise point into freed memory.
    delete tree;
    tree = nullptr;
    currentNode = nullptr;
    // Without newAnim the place still works, with no tree to draw.
    if (newAnim.Length() == 0)
        return true;
    tree = new N_Animation(0);
    tree->Load(newAnim.c_str(), nullptr, 1, animationDirectory.c_str());
    // The place starts ready to fish, so the regrowth node is switched off and the ready node on.
    if (N_Animation* regrow = tree->FindNode(kFishingRegrowNode))
        regrow->SetFlagTree(0);
    if (N_Animation* ready = tree->FindNode(kFishingReadyNode)) {
        currentNode = ready;
        ready->SetFlagTree(1);
        nodeDuration = ready->CalcDuration();
    }
    return true;
}

// The highlighted twin is found by name: "fishing1" leads to "fishing1H". The result is null if
// there is no tree, no current node or no such twin.
N_Animation* cFishingPlace::HoverNode()
{
    if (!tree || !currentNode || !currentNode->m_name)
        return nullptr;
    const std::string hover = std::string(currentNode->m_name) + kFishingHoverSuffix;
    return tree->FindNode(hover.c_str());
}

void cFishingPlace::SwitchNode(const char* name)
{
    N_Animation* node = tree ? tree->FindNode(name) : nullptr;
    // An unknown name leaves the present node showing rather than nothing.
    if (!node)
        return;
    // Must come before currentNode changes, because the twin's name is built from it; afterwards
    // the old twin would no longer be found and would stay on.
    if (N_Animation* hover = HoverNode())
        hover->SetFlagTree(0);
    if (currentNode)
        currentNode->SetFlagTree(0);
    currentNode = node;
    currentNode->SetFlagTree(1);
    nodeDuration = currentNode->CalcDuration();
    // The new node plays from its beginning and not from the old one's time.
    playTime = 0.0f;
}

bool cFishingPlace::OnClick(bool byPlayer)
{
    if (stage != FishingStage::Ready)
        return false;
    return cFoodBush::OnClick(byPlayer);
}

// The shared source helper gets the place's own condition: the catch has grown back and the
// operation can be paid.
StartAnswer cFishingPlace::TryStartOperation(bool byPlayer)
{
    return economySourceTryStart(*this, byPlayer,
                                 stage == FishingStage::Ready &&
                                     CanAfford(OperationKind::GetResource),
                                 kFishingWalkAction, kFishingWorkAction, kFishingReleaseMode);
}

void cFishingPlace::GetHintKeys(const char** title, const char** spend, const char** stock)
{
    cFoodBush::GetHintKeys(title, spend, stock);
    if (stock)
        *stock = "#OBJECT_HINT_STOCK";
}

bool cFishingPlace::GetOperationCost(Game::cResources* gain, Game::cResources* spend,
                                     Game::cResources* stock)
{
    const bool payable = cFoodBush::GetOperationCost(gain, spend, stock);
    // Written after the bush's method so that this value stands. It is what is left: with a
    // maximum of 50 and 20 taken, 30.
    if (stock)
        (*stock)[ResourceKind::Food] = resourceMax - taken;
    return payable;
}

// Regrowing counts as operable too, although TryStartOperation accepts an order only in Ready.
bool cFishingPlace::IsOperable()
{
    return taken < resourceMax &&
           (stage == FishingStage::Ready || stage == FishingStage::Regrowing);
}

bool cFishingPlace::OnWorkerArrived(int32_t personId)
{
    // Goes straight to the subject's method, past the bush's. An arrival in any stage but Ready
    // starts no catch.
    if (cSubjectObject::OnWorkerArrived(personId) && stage == FishingStage::Ready) {
        SetAnimation(0, false);
        PlaySound("Fishing");
        // The catch is handed to the workers as cargo; the stock is reduced later, in Update, when
        // the operation has finished.
        operation.SetWorkersCargo(resourceKind, gatherValue);
        stage = FishingStage::Fishing;
        StartGatherTimer();
    }
    return true;
}

bool cFishingPlace::Update(int dt)
{
    // The timer is advanced first in the condition, so it runs in every stage, but its end matters
    // only during regrowth.
    if (timer.Update(dt) && stage == FishingStage::Regrowing) {
        stage = FishingStage::Ready;
        SwitchNode(kFishingReadyNode);
    }
    if (stage == FishingStage::Fishing && operation.state == Game::OperationState::Finished) {
        StopEffect(0);
        if (gEventRegistry) {
            // Counted before the test, so the last catch closes the place at once: with a maximum
            // of 30 and 10 per catch, the third brings `taken` to 30 and no regrowth follows.
            taken += gatherValue;
            economyPostGathered(*this, resourceKind, gatherValue);
            if (taken < resourceMax) {
                stage = FishingStage::Regrowing;
                StartTimerUp(growingPeriod);
                SwitchNode(kFishingRegrowNode);
            } else {
                Close();
                stage = FishingStage::Exhausted;
            }
        }
    }
    // Calls the subject's update, not the bush's, since regrowth is handled above.
    return cSubjectObject::Update(dt);
}

bool cFishingPlace::UpdateAnimation(int dt)
{
    // dt is in milliseconds, while playTime and nodeDuration are compared in seconds. Past the end
    // the time goes back to 0 and the surplus is dropped.
    playTime += static_cast<float>(dt) / 1000.0f;
    if (currentNode && playTime > nodeDuration)
        playTime = 0.0f;
    return cFoodBush::UpdateAnimation(dt);
}

void cFishingPlace::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context) || stage == FishingStage::Exhausted)
        return;
    if (tree) {
        // Set at each drawing, so the twin follows the highlight without a separate notice.
        if (N_Animation* hover = HoverNode())
            hover->SetFlagTree(IsHighlighted() ? 1 : 0);
        const gPoint point = GetFramePlacement(*context, 0, 0).point;
        tree->Draw(playTime, static_cast<float>(point.x), static_cast<float>(point.y), 1.0f, 1.0f,
                   1.0f, 0.0f);
    }
    // During a catch the subject's drawing adds the animation set on arrival over the tree; in the
    // other visible stages only the sign follows.
    if (stage == FishingStage::Fishing) {
        cSubjectObject::Draw(context);
        return;
    }
    const gPoint point = GetFramePlacement(*context, 0, 0).point;
    DrawSign(gPoint{point.x + boundX - boundXS, point.y + boundY - boundYS});
}

} // namespace Map
