// The bats: waiting for their target's event, the flight once, the removal.
#include "game/objects/creatures/wild/cBats.h"

#include "core/util/cBinaryStream.h"
#include "core/util/dbgLog.h"
#include "engine/config/iniApi.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Keeps a swarm hidden until one of three events names its target, then shows one flight and ends.
// OnEvent starts the delay, and Update turns its end into the visible flight and the flight's end
// into a true result. The target name comes from the stream or the ini file, and without one the
// swarm stays hidden.
constexpr int kBatsEvents[] = {GameEvent::DrivenAway, GameEvent::ObjectGathered,
                               GameEvent::ObjectCompleted};
constexpr const char* kBatsChildScript = "data/bonus/icons.ini";

} // namespace

cBats::cBats()
{
    startDelay.SetPeriod(kBatsStartDelayMs);
    // Both timers stand still until OnEvent starts the delay, so Update does nothing of its own
    // before that.
    startDelay.Stop();
    flight.Stop();
    SetFlag(OBJECT_CLICKABLE, false);
}

const char* cBats::GetTarget()
{
    return target.c_str();
}

void cBats::SetTarget(const char* text)
{
    target.Set(text ? text : "");
}

bool cBats::Load(Core::cBinaryStream& stream)
{
    const bool loaded = cObject::Load(stream);
    // The target is read right after the object's fields, the order in which Save writes them.
    // Changing one side alone would shift what is read next from the stream.
    SetTarget(stream.ReadString());
    return loaded;
}

bool cBats::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    SetTarget(iniGetString(file, section, "target", ""));
    return true;
}

void cBats::Save(Core::cBinaryStream& stream)
{
    cObject::Save(stream);
    stream.WriteString(target.c_str());
}

void cBats::SaveToIni(const char* file)
{
    cObject::SaveToIni(file);
    // The object's name is the ini section, so without a name there is nowhere to write the keys.
    if (!file || !*file || name.Length() == 0)
        return;
    iniSetString(file, name.c_str(), "target", target.c_str(), false);
    iniSetString(file, name.c_str(), "childScript", kBatsChildScript, false);
}

void cBats::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    if (target.Length() == 0)
        dbgLogPrintf(0, "[Bats] %s: no target, the swarm never shows", name.c_str());
}

void cBats::RegisterInLists(Game::cEventRegistry* registry)
{
    if (!registry)
        return;
    for (int type : kBatsEvents)
        registry->Subscribe(type, this);
}

void cBats::OnEvent(const Game::cEvent& event)
{
    cObject::OnEvent(event);
    bool heard = false;
    for (int type : kBatsEvents)
        heard = heard || event.type == type;
    // An empty target has name id 0, which names no object.
    const int32_t targetId = mapNameId(target.c_str());
    // The zero test keeps a swarm without a target from answering an event whose own name id is 0.
    if (heard && targetId != 0 && event.nameId == targetId)
        obstacleRunTimer(startDelay, kBatsStartDelayMs);
}

bool cBats::Update(int dt)
{
    if (startDelay.Update(dt)) {
        shown = true;
        SetAnimation(0, false);
        // The flight lasts exactly one pass of slot 0. Being in the other branch, its timer is
        // first advanced on the next Update, so the step that ended the delay is not taken off it.
        obstacleRunTimer(flight, creatureSlotLength(*this, 0));
    } else if (flight.Update(dt)) {
        // Returns before the base update: the flight is over, and true reports the object as
        // removed.
        return true;
    }
    return cObject::Update(dt);
}

void cBats::Draw(const sDrawContext* context)
{
    if (shown)
        cObject::Draw(context);
}

} // namespace Map
