// The sea's quest objects: flip, saving, and the repair order they share.
#include "game/objects/creatures/sea/cSeaQuestSubject.h"

#include "core/util/cBinaryStream.h"
#include "engine/config/iniApi.h"
#include "game/map/sDrawContext.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"

#include <cstdio>

namespace Map {

namespace {

// Gives the sea's quest objects a common base: a mirrored look that survives saving, and one
// Repair order. Derived classes decide through OrderAllowed when that order may start, and call
// PlayOpening with their own timer to show slot 1 and learn when it has run. DrawFaded likewise
// works on a timer the caller owns.
constexpr int kSeaQuestWalkAction = 2;
constexpr int kSeaQuestWorkAction = 9;
constexpr int kSeaQuestReleaseMode = 2;

} // namespace

bool cSeaQuestSubject::Load(Core::cBinaryStream& stream)
{
    const bool loaded = cSubjectObject::Load(stream);
    // The flip follows the subject's data, as Save writes it, and is read whatever the subject's
    // load answered. Changing the order on one side would misread the stream.
    SetFlipX(stream.ReadInt() != 0);
    return loaded;
}

bool cSeaQuestSubject::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    // A section without the key gives 0, so the object is not mirrored.
    SetFlipX(iniGetInt(file, section, "flipX", 0) != 0);
    return true;
}

void cSeaQuestSubject::Save(Core::cBinaryStream& stream)
{
    cSubjectObject::Save(stream);
    stream.WriteInt(isFlipX ? 1 : 0);
}

void cSeaQuestSubject::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    // The name is the ini section, so without it or a file there is nowhere to write these keys.
    if (!file || !*file || name.Length() == 0)
        return;
    iniSetInt(file, name.c_str(), "flipX", isFlipX ? 1 : 0, false);
    iniSetString(file, name.c_str(), "childScript", kSeaQuestChildScript, false);
}

void cSeaQuestSubject::GetChildScriptIni(char* out, int size)
{
    if (out && size > 0)
        std::snprintf(out, static_cast<size_t>(size), "%s", kSeaQuestChildScript);
}

void cSeaQuestSubject::OnLevelLoaded()
{
    // Calls cObject's step directly, so cSubjectObject's own version does not run; the worker kind
    // is therefore resolved here from its type name.
    cObject::OnLevelLoaded();
    workerKindId = mapNameId(workerType.c_str());
}

OperationStatus cSeaQuestSubject::GetOperationStatus()
{
    const OperationStatus status = cSubjectObject::GetOperationStatus();
    // Turns Ready alone into Impossible when the operation is not allowed; other statuses pass
    // unchanged.
    return status == OperationStatus::Ready && !IsOperationAllowed() ? OperationStatus::Impossible
                                                                     : status;
}

bool cSeaQuestSubject::IsOperable()
{
    return true;
}

bool cSeaQuestSubject::GetOperationCost(Game::cResources*, Game::cResources* cost,
                                        Game::cResources*)
{
    // Fills the cost alone; the gain and the third set are left as the caller passed them.
    return GetMissingResources(OperationKind::Repair, cost, true);
}

void cSeaQuestSubject::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleSpendHintKeys(title, spend, get);
}

const char* cSeaQuestSubject::GetHint()
{
    return nullptr;
}

StartAnswer cSeaQuestSubject::TryStartOperation(bool byPlayer)
{
    // When the derived class forbids the order, the subject's own start gives the answer instead
    // of a fixed refusal.
    if (!OrderAllowed())
        return cSubjectObject::TryStartOperation(byPlayer);
    return creatureTryStartOrder(*this, byPlayer, OperationKind::Repair, kSeaQuestWalkAction,
                                 kSeaQuestWorkAction, kSeaQuestReleaseMode);
}

void cSeaQuestSubject::PlayOpening(Core::cTimer& timer)
{
    creaturePlayOnceHeld(*this, 1);
    // The slot takes over the object's mirroring and plays forwards, whatever flags it had before.
    anims[1].SetFlag(Core::ANIM_FLIP_X, isFlipX);
    anims[1].SetFlag(Core::ANIM_REVERSE, false);
    obstacleRunTimer(timer, creatureSlotLength(*this, 1));
}

void cSeaQuestSubject::PostStep(int type, int32_t value) const
{
    creaturePostEvent(type, *this, false, value);
}

void cSeaQuestSubject::DrawFaded(const sDrawContext* context, const Core::cTimer& fade)
{
    if (!mapContextUsable(context))
        return;
    // A fade that has run its course stays fully faded.
    const float progress = fade.IsStopped() ? 1.0f : fade.GetProgress();
    // Works on a copy, so the caller's context keeps its alpha for whatever is drawn next.
    sDrawContext faded = *context;
    // Replaces the incoming alpha instead of scaling it: progress 0 gives 255, 0.25 gives 191.25,
    // cut to 191, and 1 gives 0.
    faded.alpha = static_cast<int32_t>((1.0f - progress) * 255.0f);
    cSubjectObject::Draw(&faded);
}

} // namespace Map
