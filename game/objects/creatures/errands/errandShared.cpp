// The errand characters' shared link, idle cycle, order and events.
#include "game/objects/creatures/errands/errandShared.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/Random.h"
#include "engine/config/iniApi.h"
#include "game/map/cSubjectObject.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cstdio>

// Gives the errand characters the common bodies of their overrides: linking, idle animation,
// placing an order, posting events, and reading and writing ini keys. Nothing is kept here; all
// state sits in the subject and the timer that the caller passes in. errandLink arms the idle
// timer and errandIdleStep re-arms it each time it fires. errandStart asks the subject first and
// hands an allowed player's click on to errandOrder.
int32_t errandIdleLength(const Map::cObject& object)
{
    // With a slot 0 of length 500, a draw of 2 gives 8 runs, so the result is 4000.
    const int32_t runs = Random::getPeriod(0, 4, false) + 6;
    return runs * creatureSlotLength(object, 0);
}

void errandLink(Map::cSubjectObject& subject, Core::cTimer* idle)
{
    if (idle)
        obstacleRunTimer(*idle, errandIdleLength(subject));
    if (subject.effects[0]) {
        subject.effects[0]->SetPlayOnce(false);
        subject.StartEffect(0);
    }
    // The qualified name calls the base version directly; a virtual call would recurse when an
    // override of OnLevelLoaded calls this function.
    subject.cSubjectObject::OnLevelLoaded();
}

void errandIdleStep(Map::cSubjectObject& subject, Core::cTimer& idle, int dt)
{
    if (!idle.Update(dt))
        return;
    if (subject.currentAnim != 0) {
        subject.SetAnimation(0, false);
        obstacleRunTimer(idle, errandIdleLength(subject));
        return;
    }
    // The draw of 0 or 1 picks slot 1 or 2. The timer then gets that same slot's length, so the
    // next firing ends it after one run and leads back to slot 0.
    const int slot = Random::getPeriod(0, 1, false) + 1;
    subject.SetAnimation(slot, false);
    obstacleRunTimer(idle, creatureSlotLength(subject, slot));
}

Map::StartAnswer errandStart(Map::cSubjectObject& subject, bool byPlayer, int kind, int walkAction,
                             int workAction, int releaseMode, bool deliver)
{
    const Map::StartAnswer answer = subject.cSubjectObject::TryStartOperation(byPlayer);
    if (!byPlayer || answer != Map::StartAnswer::Allowed)
        return answer;
    return errandOrder(subject, kind, walkAction, workAction, releaseMode, deliver);
}

Map::StartAnswer errandOrder(Map::cSubjectObject& subject, int kind, int walkAction, int workAction,
                             int releaseMode, bool deliver)
{
    // Both tests come before the record is written, so a refused order leaves the work order
    // fields as they were.
    if (!subject.CanAfford(kind) || !subject.StartOperation(kind))
        return Map::StartAnswer::Refused;
    subject.operation.walkAction = walkAction;
    subject.operation.workAction = workAction;
    subject.operation.releaseMode = releaseMode;
    // The flag is only raised here; with deliver false the record keeps whatever value it already
    // had.
    if (deliver)
        subject.operation.deliver = true;
    return Map::StartAnswer::Started;
}

void errandPostCompleted(const Map::cSubjectObject& subject, bool nameOnly)
{
    if (!nameOnly) {
        obstaclePostNamedEvent(GameEvent::ObjectCompleted, subject);
        return;
    }
    const int32_t nameId = subject.nameId;
    gamePostEvent(GameEvent::ObjectCompleted, [&](Game::cEvent& e) { e.nameId = nameId; });
}

void errandShowDialog(int dialog)
{
    gamePostEvent(GameEvent::ShowQuestDialog, [&](Game::cEvent& e) { e.param0 = dialog; });
}

void errandChildScript(const char* script, char* out, int size)
{
    // The size is checked before the cast, as a negative one would turn into a huge size_t. A
    // script name that is too long is cut to size - 1 characters.
    if (out && size > 0)
        std::snprintf(out, static_cast<size_t>(size), "%s", script);
}

void errandSaveChildScript(const Map::cSubjectObject& subject, const char* file,
                           const char* script)
{
    if (file && *file && subject.name.Length() != 0)
        iniSetString(file, subject.name.c_str(), "childScript", script, false);
}

bool errandLoadFlipped(Map::cSubjectObject& subject, const char* file, const char* section)
{
    const bool loaded = subject.cSubjectObject::LoadFromIni(file, section);
    // Read even when the subject failed to load; the returned answer speaks for the subject's own
    // keys alone.
    subject.isFlipX = iniGetInt(file, section, "flipX", 0) != 0;
    return loaded;
}

void errandSaveFlipped(Map::cSubjectObject& subject, const char* file, const char* script)
{
    subject.cSubjectObject::SaveToIni(file);
    errandSaveChildScript(subject, file, script);
    if (file && *file && subject.name.Length() != 0)
        iniSetInt(file, subject.name.c_str(), "flipX", subject.isFlipX ? 1 : 0, false);
}
