// The mermaid of level 8: captive, freed and the quest dialog.
#include "game/objects/creatures/sea/cMermaidSea.h"

#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

// Frees a captive mermaid in two timed steps. An accepted arrival starts openDelay, its end in
// Update calls Free, and Free plays the shared opening on stageTimer, whose end shows slot 2 and
// asks for the quest dialog.
void cMermaidSea::OnLevelLoaded()
{
    cSeaQuestSubject::OnLevelLoaded();
    SetAnimation(0, false);
}

bool cMermaidSea::Update(int dt)
{
    if (openDelay.Update(dt))
        Free();
    if (stageTimer.Update(dt)) {
        SetAnimation(2, false);
        gamePostEvent(GameEvent::ShowQuestDialog,
                      [](Game::cEvent& e) { e.param0 = kSeaMermaidDialog; });
    }
    return cSeaQuestSubject::Update(dt);
}

bool cMermaidSea::OnWorkerArrived(int32_t personId)
{
    if (!cSeaQuestSubject::OnWorkerArrived(personId))
        return false;
    obstacleRunTimer(openDelay, kSeaQuestOpenDelayMs);
    return true;
}

bool cMermaidSea::OrderAllowed() const
{
    return stage == SEA_MERMAID_CAPTIVE;
}

void cMermaidSea::Free()
{
    Close();
    PlayOpening(stageTimer);
    stage = SEA_MERMAID_FREED;
    // Closing, opening and stage are set before this test, so they happen even without a registry;
    // the events and the sound then do not.
    if (!gEventRegistry)
        return;
    obstaclePostNamedEvent(GameEvent::ObjectCompleted, *this);
    gamePostEvent(GameEvent::SeaMermaidFreed, [this](Game::cEvent& e) {
        e.x = static_cast<int32_t>(x);
        e.y = static_cast<int32_t>(y);
    });
    PlaySound("Mermaid8Free");
}

} // namespace Map
