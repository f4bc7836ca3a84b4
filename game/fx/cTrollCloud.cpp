// The troll's smoke cloud.
#include "game/fx/cTrollCloud.h"

#include "core/fx/cSimplePyro.h"
#include "game/fx/fxObjectDraw.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

// Runs the cloud as a small state machine: one timer drives the stages, and the state picks the
// picture's alpha in Draw. Update moves from waiting through fading in to shown, while only the
// feeding event starts the fade-out, whose end removes the object. The smoke effect runs beside
// this, drawn in every stage, even while the picture is not drawn yet. LoadFromIni must run before
// OnLevelLoaded for the smoke to start, since it creates the effect.
cTrollCloud::cTrollCloud() { SetFlag(OBJECT_CLICKABLE, true); }

cTrollCloud::~cTrollCloud()
{
    if (effect)
        effect->Delete();
}

bool cTrollCloud::LoadFromIni(const char* file, const char* section)
{
    const bool loaded = cObject::LoadFromIni(file, section);
    // Made even when the base load fails; the check keeps a second load from leaking the first
    // effect.
    if (!effect)
        effect = new FxManager::cSimplePyro("TrollCloud");
    return loaded;
}

void cTrollCloud::RegisterInLists(Game::cEventRegistry* registry)
{
    if (registry)
        registry->Subscribe(GameEvent::TrollFed, this);
}

void cTrollCloud::StartStage(TrollCloudState stage, int32_t period)
{
    state = stage;
    stageTimer.SetPeriod(period);
    stageTimer.Restart();
}

void cTrollCloud::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    StartStage(TrollCloudState::Waiting, kWaitMs);
    if (effect) {
        effect->SetPosition(x, y);
        effect->Start();
    }
}

void cTrollCloud::OnEvent(const Game::cEvent& event)
{
    cObject::OnEvent(event);
    if (event.type != GameEvent::TrollFed)
        return;
    // The count is compared before it is raised: the first feeding sees 0, the second sees 1 and
    // starts the fade, and later ones see 2 or more, so they cannot restart it.
    if (fedCount == 1) {
        if (effect)
            effect->Stop(false);
        StartStage(TrollCloudState::FadingOut, kFadeOutMs);
    }
    ++fedCount;
}

void cTrollCloud::SetPosition(gPointF point)
{
    cObject::SetPosition(point);
    if (effect)
        effect->SetPosition(point.x, point.y);
}

bool cTrollCloud::UpdateAnimation(int dt)
{
    const bool fired = cObject::UpdateAnimation(dt);
    if (effect)
        effect->Update(static_cast<float>(dt));
    return fired;
}

bool cTrollCloud::Update(int dt)
{
    cObject::Update(dt);
    // At most one stage change happens per call, however large dt is.
    if (stageTimer.Update(dt)) {
        if (state == TrollCloudState::Waiting) {
            StartStage(TrollCloudState::FadingIn, kFadeInMs);
        } else if (state == TrollCloudState::FadingIn) {
            // The timer is not restarted here, so the shown stage has no time limit and lasts
            // until the second feeding.
            state = TrollCloudState::Shown;
            gamePostEvent(GameEvent::TrollCloudStep);
        } else if (state == TrollCloudState::FadingOut) {
            Remove();
        }
    }
    return IsRemoved();
}

void cTrollCloud::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    // Alpha follows the timer's progress: at 0.25, fading in gives 63 and fading out gives 191.
    const float progress = stageTimer.GetProgress();
    if (state == TrollCloudState::FadingIn)
        fxDrawCurrentScaled(*this, *context, static_cast<int>(progress * 255.0f));
    else if (state == TrollCloudState::Shown)
        fxDrawCurrentScaled(*this, *context, 255);
    else if (state == TrollCloudState::FadingOut)
        fxDrawCurrentScaled(*this, *context, static_cast<int>((1.0f - progress) * 255.0f));
    if (effect) {
        effect->SetPosition(x, y);
        fxRenderAtMapPoint(effect, *context);
    }
}

} // namespace Map
