// The giant cover: it fades out when its block is completed and fades back in on call.
#include "game/objects/obstacles/cGiantCover.h"

#include "engine/config/iniApi.h"
#include "game/objects/obstacles/barrierShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <initializer_list>

namespace Map {

// Fades a cover out and in by changing coverState on events and letting one timer run. OnEvent
// starts a fade, Update turns the fading state into its resting state when the timer ends, and
// Draw works out the opacity from the timer, so no alpha is stored. RegisterInLists has to
// subscribe to the event types that OnEvent tests, or the fades would not start.
cGiantCover::cGiantCover()
{
    SetFlag(OBJECT_CLICKABLE, true);
}

void cGiantCover::OnEvent(const Game::cEvent& event)
{
    cObject::OnEvent(event);
    if (barrierCoverNamesBlock(event, blockname.c_str())) {
        coverState = GIANTCOVER_FADING_OUT;
        coverFadeTimer.SetPeriod(kCoverFadeMs);
        coverFadeTimer.Start(0);
        coverSounds.Play(0, static_cast<int32_t>(x), 0, 1.0f);
        SetFlag(OBJECT_CLICKABLE, false);
    } else if (event.type == GameEvent::Giant28Step || event.type == GameEvent::Unposted238) {
        // Clickability is not given back here, so a cover that has faded out once returns as a
        // picture only.
        coverState = GIANTCOVER_FADING_IN;
        coverFadeTimer.SetPeriod(kCoverFadeMs);
        coverFadeTimer.Start(0);
    }
}

bool cGiantCover::LoadFromIni(const char* file, const char* section)
{
    return cObject::LoadFromIni(file, section) &&
           barrierCoverLoad(file, section, blockname, coverSounds);
}

bool cGiantCover::Update(int dt)
{
    cObject::Update(dt);
    if (coverFadeTimer.Update(dt)) {
        if (coverState == GIANTCOVER_FADING_OUT)
            coverState = GIANTCOVER_GONE;
        else if (coverState == GIANTCOVER_FADING_IN)
            coverState = GIANTCOVER_SHOWN_AGAIN;
    }
    coverSounds.Update(dt);
    return IsRemoved();
}

void cGiantCover::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    int32_t alpha = 255;
    switch (coverState) {
    case GIANTCOVER_SHOWN:
    case GIANTCOVER_FADING_OUT:
        alpha = barrierCoverFadeOutAlpha(*this, coverFadeTimer);
        break;
    case GIANTCOVER_FADING_IN:
        // A stopped timer counts as a finished fade and draws the cover whole. While it runs, the
        // fraction is scaled and cut to a whole number: halfway gives 127.
        alpha = coverFadeTimer.IsStopped()
                    ? 255
                    : static_cast<int32_t>(barrierRunFraction(coverFadeTimer) * 255.0f);
        break;
    case GIANTCOVER_SHOWN_AGAIN:
        break;
    default:
        // Gone means only that nothing is drawn. The object stays subscribed, so a later event can
        // still fade it in.
        return; // gone
    }
    barrierDrawSlot(*this, *context, currentAnim, alpha, false);
}

void cGiantCover::RegisterInLists(Game::cEventRegistry* registry)
{
    cObject::RegisterInLists(registry);
    if (!registry)
        return;
    for (int type : {GameEvent::ObjectCompleted, GameEvent::Unposted238, GameEvent::Giant28Step})
        registry->Subscribe(type, this);
}

} // namespace Map
