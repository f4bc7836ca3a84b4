// The whale's net: echoing the whale, worked and removed.
#include "game/objects/creatures/sea/cWhaleGrid.h"

#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

// Keeps a net in step with the whale and takes it off the map once it has been worked.
// WhaleWentAway events choose its slot until OnOperationComplete reports the removal and starts
// the fade; Update removes the net when that timer ends, and Draw switches to the faded drawing
// meanwhile.
void cWhaleGrid::OnLevelLoaded()
{
    cSeaQuestSubject::OnLevelLoaded();
    soundSet.Load(kSeaQuestSoundsFile, "whalegrid");
    SetAnimation(1, false);
}

void cWhaleGrid::OnEvent(const Game::cEvent& event)
{
    cSeaQuestSubject::OnEvent(event);
    // The sender's name is not compared, so each subscribed net follows the event. The whale sends
    // 0 or 1 here.
    if (event.type == GameEvent::WhaleWentAway)
        SetAnimation(event.param0, false);
}

void cWhaleGrid::RegisterInLists(Game::cEventRegistry* registry)
{
    cSeaQuestSubject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::WhaleWentAway, this);
}

bool cWhaleGrid::Update(int dt)
{
    soundSet.Update(dt);
    if (fadeTimer.Update(dt))
        Remove();
    return cSeaQuestSubject::Update(dt);
}

void cWhaleGrid::Draw(const sDrawContext* context)
{
    if (fading)
        DrawFaded(context, fadeTimer);
    else
        cSeaQuestSubject::Draw(context);
}

bool cWhaleGrid::OnWorkerArrived(int32_t personId)
{
    if (!cSeaQuestSubject::OnWorkerArrived(personId))
        return false;
    Close();
    soundSet.Play(0, static_cast<int32_t>(x), 0, 1.0f);
    return true;
}

bool cWhaleGrid::OnOperationComplete()
{
    cSeaQuestSubject::OnOperationComplete();
    // Posted as the fade begins, not when it ends, so the whale counts this net as gone while it
    // is still visible for another 500 ms.
    obstaclePostNamedEvent(GameEvent::WhaleGridRemoved, *this);
    fading = true;
    obstacleRunTimer(fadeTimer, kWhaleGridFadeMs);
    return true;
}

} // namespace Map
