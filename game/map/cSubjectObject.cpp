// The subject object: construction, level keys, events, update and effects.
#include "game/map/cSubjectObject.h"

#include "core/anim/cAnimationManager.h"
#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/rules/cEventRegistry.h"

namespace Map {

namespace {

constexpr const char* kSubjectSoundsFile = "data/obstacles/sounds.ini";
constexpr const char* kSubjectRefusalSection = "CantDoOperation";
constexpr const char* kSubjectTranslationFile = "data/translation.ini";
constexpr int kSubjectNoSignHoldMs = 400;

void subjectTakeSign(Core::cAnimationPlayer& sign, const char* name)
{
    if (const Core::cAnimationPlayer* record = Core::gAnimationManager.Get(name))
        sign = *record;
}

} // namespace

cSubjectObject::cSubjectObject()
{
    operation.subjectInterface = this;
    SetFlag(OBJECT_CLICKABLE, true);
    subjectTakeSign(yesSign, "Object_Sign_Yes");
    subjectTakeSign(noSign, "Object_Sign_No");
    subjectTakeSign(unreachableSign, "Object_Sign_No");
}

cSubjectObject::~cSubjectObject()
{
    for (FxManager::cSimplePyro*& effect : effects) {
        if (effect)
            effect->Delete();
        effect = nullptr;
    }
    operation.FreeWorkerList();
}

bool cSubjectObject::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    workerType.Set(iniGetString(file, section, "workerType", ""));
    operationTable.ReadIni(file, section);
    const int visibleState = iniGetInt(file, section, "personVisibleState", 0);
    if (visibleState > 0)
        workAction = visibleState - 1;
    nameKey.Set(iniGetString(file, section, "name", ""));
    displayName.Clear();
    if (nameKey.Length() > 0)
        displayName.Append(iniGetGlobalWideString(kSubjectTranslationFile, nameKey));
    deleteWhenPlayEnds = iniGetInt(file, section, "deleteOnGamePlayFinished", 0) != 0;
    cursor = iniGetInt(file, section, "cursor", 0);
    sounds.Load(kSubjectSoundsFile, kSubjectRefusalSection);
    return true;
}

const char16_t* cSubjectObject::GetDisplayName()
{
    return displayName.c_str();
}
const char* cSubjectObject::GetNameKey()
{
    return nameKey.c_str();
}
int cSubjectObject::GetCursor()
{
    return closed ? 0 : cursor;
}

void cSubjectObject::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    workerKindId = mapNameId(workerType.c_str());
}

void cSubjectObject::RegisterInLists(Game::cEventRegistry* registry)
{
    if (!registry)
        return;
    for (const int type :
         {GameEvent::PlayStopped, GameEvent::PersonArrived, GameEvent::PersonNoPath,
          GameEvent::PersonSentToObject, GameEvent::QuestAddressesSubjects,
          GameEvent::BonusFastOperationsOn, GameEvent::BonusFastOperationsOver})
        registry->Subscribe(type, this);
}

void cSubjectObject::OnEvent(const Game::cEvent& event)
{
    cObject::OnEvent(event);
    switch (event.type) {
    case GameEvent::PlayStopped:
        yesSign.Stop();
        noSign.Stop();
        signShown = false;
        if (deleteWhenPlayEnds)
            Disappear();
        break;
    case GameEvent::QuestAddressesSubjects:
        // Name id 0 addresses nobody: clones of child templates have no section name.
        if (event.nameId != 0 && event.nameId == nameId)
            Disappear();
        break;
    case GameEvent::PersonArrived:
        if (event.objectId != -1 && event.objectId2 == id)
            OnWorkerArrived(event.objectId);
        break;
    case GameEvent::PersonSentToObject:
        CancelIfAssigned(event.objectId);
        Close();
        break;
    case GameEvent::PersonNoPath:
        CancelIfAssigned(event.objectId);
        break;
    case GameEvent::BonusFastOperationsOn:
        operationTable.speedFactor = 2.0f;
        break;
    case GameEvent::BonusFastOperationsOver:
        operationTable.speedFactor = 1.0f;
        break;
    default:
        break;
    }
}

bool cSubjectObject::Update(int dt)
{
    cObject::Update(dt);
    sounds.Update(dt);
    if (refusalSoundTimer.Update(dt))
        refusalSoundsPlayed = 0;
    operation.Update(dt);
    if (operation.state == Game::OperationState::Finished)
        OnOperationComplete();
    if (noSign.Update(dt)) {
        noSignHold.SetPeriod(kSubjectNoSignHoldMs);
        noSignHold.Start(0);
    }
    yesSign.Update(dt);
    noSignHold.Update(dt);
    return IsRemoved();
}

bool cSubjectObject::UpdateAnimation(int dt)
{
    for (FxManager::cSimplePyro* effect : effects)
        if (effect)
            effect->Update(static_cast<float>(dt));
    if (disappearTimer.Update(dt))
        Remove();
    return cObject::UpdateAnimation(dt);
}

void cSubjectObject::Disappear()
{
    SetObstacle(false);
    disappearTimer.SetPeriod(kSubjectDisappearMs);
    disappearTimer.Start(0);
}

void cSubjectObject::StartEffect(int index)
{
    if (index < 0 || index > 1 || !effects[index])
        return;
    effects[index]->SetPosition(static_cast<float>(static_cast<int32_t>(x) + gameSideOffset()),
                                static_cast<float>(static_cast<int32_t>(y)));
    effects[index]->Start();
}

void cSubjectObject::StopEffect(int index)
{
    if (index >= 0 && index <= 1 && effects[index])
        effects[index]->Stop(false);
}

cObject* cSubjectObject::FindHintChild()
{
    const char* childName = GetHintChildName();
    return childName && *childName ? FindChildByName(childName) : nullptr;
}

bool cSubjectObject::OnOperationComplete()
{
    if (HasFlag(OBJECT_HOVERED) && !closed)
        if (cObject* hint = FindHintChild())
            hint->SetHidden(false);
    return true;
}

void cSubjectObject::ShowSign(bool yes)
{
    (yes ? yesSign : noSign).Start(0);
    signShown = yes;
}

} // namespace Map
