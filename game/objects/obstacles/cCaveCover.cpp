// The cave cover: it fades out and goes when its block is completed.
#include "game/objects/obstacles/cCaveCover.h"

#include "engine/config/iniApi.h"
#include "game/objects/obstacles/barrierShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

// Waits for the block it names to be completed, then fades out and removes itself. Loading fills
// in blockname, RegisterInLists subscribes to the completion event, and OnEvent starts the timer
// and the sound on a match. Draw takes the opacity from that same timer, and Update calls Remove
// when it fires.
cCaveCover::cCaveCover()
{
    SetFlag(OBJECT_CLICKABLE, true);
}

void cCaveCover::OnEvent(const Game::cEvent& event)
{
    cObject::OnEvent(event);
    if (!barrierCoverNamesBlock(event, blockname.c_str()))
        return;
    // The period has to be in place before the start. A second matching event would begin the fade
    // again.
    coverFadeTimer.SetPeriod(kCoverFadeMs);
    coverFadeTimer.Start(0);
    coverSounds.Play(0, static_cast<int32_t>(x), 0, 1.0f);
}

bool cCaveCover::LoadFromIni(const char* file, const char* section)
{
    return cObject::LoadFromIni(file, section) &&
           barrierCoverLoad(file, section, blockname, coverSounds);
}

bool cCaveCover::Update(int dt)
{
    cObject::Update(dt);
    if (coverFadeTimer.Update(dt))
        Remove();
    coverSounds.Update(dt);
    return IsRemoved();
}

void cCaveCover::Draw(const sDrawContext* context)
{
    if (mapContextUsable(context))
        barrierDrawSlot(*this, *context, currentAnim, barrierCoverFadeOutAlpha(*this, coverFadeTimer),
                        false);
}

void cCaveCover::RegisterInLists(Game::cEventRegistry* registry)
{
    cObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::ObjectCompleted, this);
}

} // namespace Map
