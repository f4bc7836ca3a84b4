// The resource counters panel: loading, the fade-in, the refill from the store, hover hints and
// the events that pulse and bounce the counters.
#include "game/interface/UIResourceInterface.h"

#include "core/ui/uiLoader.h"
#include "core/util/gameScreen.h"
#include "engine/ui/uiApi.h"
#include "game/interface/UIResourceValue.h"
#include "game/rules/cBalance.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

namespace {

// Keeps the resource counters in step with the level's store and passes game events and pointer
// moves on to them. Load fills one array slot per kind, and a null slot stands for a counter that
// could not be made, which the code using the array has to skip. OnEvent decides when Refresh
// copies the amounts and when SetCaps copies the limits that choose a pulse's colour. The active
// flag gates the hover hints between a level's start and its stop, while the fade runs separately
// on its own timer in Update.
constexpr const char* kResourceBox = "ResourcesBox";

} // namespace

namespace Interface {

void UIResourceInterface::Load(const char* file, const char* section)
{
    (void)section;
    UIWnd* box = uiCreateChildFromIni(this, file, kResourceBox, false);
    for (int kind = 0; kind < kResourceKinds; ++kind) {
        UIWnd* made = uiCreateChildFromIni(this, file, gameResourceName(kind), false);
        // The cast gives null both for a child that was not made and for one of another type; the
        // second is taken out of the panel again and its slot stays null.
        auto* counter = dynamic_cast<UIResourceValue*>(made);
        if (!counter) {
            if (made)
                RemoveChild(made);
            continue;
        }
        counter->SetTextUtf8("0");
        counter->SetHidden(true);
        if (box)
            box->AddChild(counter);
        m_counters[kind] = counter;
    }
    // The counters have to be children before this shift for it to carry them along, and the box
    // arranges its row last, from the shifted place.
    MoveBy(gameSideOffset(), 0);
    if (box)
        box->Restart();
}

UIResourceValue* UIResourceInterface::Counter(int kind)
{
    // OnEvent asks for a counter before it looks at the event's type, so the range test also has
    // to absorb kinds that name no counter.
    return kind >= 0 && kind < kResourceKinds ? m_counters[kind] : nullptr;
}

// ---- Fade ----------------------------------------------------------------------------------------

void UIResourceInterface::StartFadeIn()
{
    fadeState = FADE_WAITING;
    fadeTimer.SetPeriod(kFadeWaitMs);
    fadeTimer.Restart();
    // Set here because Update leaves the alpha alone while the fade is still waiting.
    SetAlpha(0);
}

int UIResourceInterface::Update(int ms)
{
    // Each elapsed period moves the fade on by one state, and the timer is given the new length
    // before it restarts.
    if (fadeTimer.Update(ms)) {
        if (fadeState == FADE_WAITING) {
            fadeState = FADE_IN;
            fadeTimer.SetPeriod(kFadeInMs);
            fadeTimer.Restart();
        } else if (fadeState == FADE_IN) {
            fadeState = FADE_DONE;
            SetAlpha(255); // the last step lands on the full alpha
        }
    }
    // At 250 of 500 ms this gives 255 * 250 / 500 = 127. Multiplying first matters, since in whole
    // numbers 250 / 500 would be 0.
    if (fadeState == FADE_IN)
        SetAlpha(255 * fadeTimer.value / kFadeInMs);
    return UIWnd::Update(ms);
}

int UIResourceInterface::Draw()
{
    if (IsHidden())
        return 0;
    return UIWnd::Draw();
}

// ---- Counters --------------------------------------------------------------------------------------

void UIResourceInterface::Refresh()
{
    if (!gResourceStore)
        return;
    for (int kind = 0; kind < kResourceKinds; ++kind) {
        UIResourceValue* counter = m_counters[kind];
        if (!counter)
            continue;
        if (kind != ResourceKind::Worker)
            counter->SetHidden(false);
        counter->value = gResourceStore->amounts[kind];
        counter->SetTextF("%d", counter->value);
        if (kind != ResourceKind::Worker)
            counter->SetProduction(gResourceStore->production[kind]);
    }
    // Comes after the loop, which may have shown counters and changed their texts.
    if (UIWnd* box = FindChild(kResourceBox))
        box->Restart();
}

void UIResourceInterface::SetCaps()
{
    if (!gBalance || !gResourceStore)
        return;
    for (int kind = 0; kind < kResourceKinds; ++kind)
        if (UIResourceValue* counter = m_counters[kind])
            counter->cap = gResourceStore->Cap(kind);
}

void UIResourceInterface::HideHints()
{
    // Can be called at any time, as a counter ignores the request unless its hint is showing or
    // fading in.
    for (UIResourceValue* counter : m_counters)
        if (counter)
            counter->HideHint();
}

// ---- Input and events --------------------------------------------------------------------------------

int UIResourceInterface::OnMouseMove(int buttons, int point)
{
    UIWnd* box = FindChild(kResourceBox);
    if (active && box) {
        const int px = uiPointX(point), py = uiPointY(point);
        for (int i = 0; UIWnd* listed = box->ChildAt(i); ++i) {
            auto* counter = dynamic_cast<UIResourceValue*>(listed);
            if (!counter)
                continue;
            // Every listed counter is visited, so moving from one to the next also hides the hint
            // just left. The kind comes from the counter's name because its place in the box
            // shifts when an earlier counter is missing.
            if (counter->HitTest(px, py))
                counter->ShowHint(
                    gameResourceDisplayName(gameResourceKindFromName(counter->GetName())));
            else
                counter->HideHint();
        }
    }
    TrackMouse(point);
    return UIWnd::OnMouseMove(buttons, point);
}

void UIResourceInterface::OnEvent(const Game::cEvent& event)
{
    UIResourceValue* counter = Counter(event.resourceKind);
    switch (event.type) {
    case GameEvent::LevelModelStarted:
        HideHints();
        Refresh();
        SetCaps(); // a level without a warehouse gets its own caps too
        active = true;
        break;
    case GameEvent::PlayStopped:
        active = false;
        HideHints();
        break;
    case GameEvent::InputLock:
        HideHints();
        break;
    case GameEvent::ObjectCompleted:
    case GameEvent::BuildingUpgraded:
    case GameEvent::BuildingBuilt:
    case GameEvent::ResourcesChanged:
        Refresh();
        break;
    // The refill comes first so that the pulse scales the new figure. Without a counter for the
    // event's kind only the refill happens.
    case GameEvent::ProductionChanged:
        Refresh();
        if (counter)
            counter->PulseProduction();
        break;
    // Only the pulse starts here; the number shown stays as it was until an event that calls
    // Refresh.
    case GameEvent::ResourcesAdded:
        if (counter)
            counter->Restart();
        break;
    case GameEvent::ShowResourceSource:
        if (counter)
            counter->Bounce();
        break;
    case GameEvent::ObjectGathered:
        if (event.resourceKind != ResourceKind::None)
            Refresh();
        break;
    case GameEvent::WarehouseLevel:
        SetCaps();
        break;
    default:
        break;
    }
}

} // namespace Interface
