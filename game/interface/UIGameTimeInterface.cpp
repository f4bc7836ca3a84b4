// The time bar panel: loading, the reset for a level, slides, events and drawing.
#include "game/interface/UIGameTimeInterface.h"

#include "core/fx/cSimplePyro.h"
#include "core/ui/uiLoader.h"
#include "core/util/valueLimits.h"
#include "game/model/cProfile.h"
#include "game/rules/cBalance.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"
#include "game/rules/gameModes.h"

#include <algorithm>

namespace {

// The children in load order, whether each is offset by the panel and whether it slides.
struct sTimeChild {
    const char* name;
    bool relative;
    // Seven rows of the table slide, the number slideList is declared with; a new sliding row must
    // change both.
    bool slides;
};

constexpr sTimeChild kTimeChildren[] = {
    {"ScoresNum", true, false},
    {"ScoresImg", true, false},
    {"MinClaw90", false, false},
    {"MinClaw80", false, false},
    {"MinuteBar", true, false},
    {Interface::UIGameTimeInterface::kFrozenBar, true, true},
    {"ClawGold", true, true},
    {"ClawSilver", true, true},
    {Interface::UIGameTimeInterface::kRedBar, true, true},
    {Interface::UIGameTimeInterface::kYellowBar, true, true},
    {Interface::UIGameTimeInterface::kGreenBar, true, true},
    {"LeftUpBack", false, false},
    {"TimeBoard", false, true},
};

constexpr const char* kTimeEffectNames[Interface::TimeEffectCount] = {
    "TimeBarFill", "TimeIceFillUp", "TimeIce", "TimeIceBreak", "MinuteBarClawAppear"};

// Bars of the children that start hidden or at a value.
void timeSetValue(UIWnd* wnd, float value)
{
    // Children are optional, so a failed FindChild arrives here as null and is skipped.
    if (wnd)
        wnd->SetValue(value);
}

void timeSetHidden(UIWnd* wnd, bool hidden)
{
    if (wnd)
        wnd->SetHidden(hidden);
}

// The fraction of the level time a band time stands for, held in 0..1 (a band time beyond the
// level time puts its claw at the bar's end); 0 without balance data or level time.
float timeFraction(int32_t bandTime)
{
    // The test also keeps the division below from a zero level time. With a level time of 120, a
    // band time of 30 gives 0.25 and one of 150 is held at 1.
    if (!gBalance || gBalance->levelTime <= 0)
        return 0.0f;
    return std::clamp(static_cast<float>(bandTime) / static_cast<float>(gBalance->levelTime), 0.0f,
                      1.0f);
}

} // namespace

namespace Interface {

UIGameTimeInterface::~UIGameTimeInterface()
{
    // The loop variable is a reference to the pointer, so clearing it clears the array's own
    // entry.
    for (FxManager::cSimplePyro*& effect : effects) {
        if (effect)
            effect->Delete();
        effect = nullptr;
    }
}

void UIGameTimeInterface::Load(const char* file, const char* section)
{
    (void)section;
    slideList.Clear();
    for (const sTimeChild& row : kTimeChildren) {
        UIWnd* child = uiCreateChildFromIni(this, file, row.name, row.relative);
        // Only children that were created enter the list; MoveSlideList relies on this and calls
        // its entries without a null test.
        if (child && row.slides)
            slideList.PushBack(child);
    }
    timeSetValue(FindChild("MinuteBar"), 0.0f);
    timeSetValue(FindChild(Interface::UIGameTimeInterface::kFrozenBar), 0.0f);
    for (const char* bar :
         {Interface::UIGameTimeInterface::kRedBar, Interface::UIGameTimeInterface::kYellowBar,
          Interface::UIGameTimeInterface::kGreenBar})
        timeSetValue(FindChild(bar), 1.0f);
    // Red and yellow wait hidden at full value; SetTimeState shows them when their bands come.
    timeSetHidden(FindChild(Interface::UIGameTimeInterface::kRedBar), true);
    timeSetHidden(FindChild(Interface::UIGameTimeInterface::kYellowBar), true);

    effects[TimeEffectFill] = new FxManager::cSimplePyro(kTimeEffectNames[TimeEffectFill]);
    // The other four effects, the minute claw's among them, are made only when the frozen bar
    // exists. Otherwise their entries stay null, and the helpers at the end of the file do nothing
    // for them.
    if (UIWnd* frozen = FindChild(Interface::UIGameTimeInterface::kFrozenBar)) {
        for (int i = TimeEffectIceFillUp; i < TimeEffectCount; ++i)
            effects[i] = new FxManager::cSimplePyro(kTimeEffectNames[i]);
        // Both standing effects sit a quarter across and halfway down the bar: a bar at 100, 50
        // sized 40 by 200 puts them at 110, 150.
        const float x = static_cast<float>(frozen->m_x + frozen->m_xs / 4);
        const float y = static_cast<float>(frozen->m_y + frozen->m_ys / 2);
        PlaceEffect(TimeEffectIce, x, y);
        PlaceEffect(TimeEffectIceBreak, x, y);
    }

    minuteBar = FindChild("MinuteBar");
    // Child 1 is the fill, so two children are needed. Its width is kept here because OnEvent
    // later shrinks the fill and Reset has to restore it.
    if (minuteBar && minuteBar->GetChildCount() >= 2) {
        minuteBarWidth = minuteBar->ChildAt(1)->m_xs;
        const struct {
            const char* name;
            float share;
        } claws[] = {{"MinClaw90", 0.9f}, {"MinClaw80", 0.8f}};
        for (const auto& claw : claws) {
            UIWnd* wnd = FindChild(claw.name);
            if (!wnd)
                continue;
            // The claw is centred on its share of the bar, and its y stays as loaded. With a full
            // width of 200, the bar at x 50 and a claw 20 wide, the 0.8 claw lands at 160 + 50 -
            // 10 = 200.
            wnd->m_x = static_cast<int16_t>(static_cast<float>(minuteBarWidth) * claw.share +
                                            static_cast<float>(minuteBar->m_x) -
                                            static_cast<float>(wnd->m_xs / 2));
            wnd->SetHidden(true);
        }
    }
}

// ---- Reset ---------------------------------------------------------------------------------------

void UIGameTimeInterface::Reset()
{
    // SlideIn returns at once while shown is set, and StartSlide gives a full run only to a
    // stopped timer, so both are put back before the slide below.
    shown = false;
    slideTimer.Stop();
    for (int i = 0; i < TimeEffectCount; ++i)
        StopEffect(i, true);
    timeSetValue(FindChild(Interface::UIGameTimeInterface::kFrozenBar), 0.0f);

    const float gold = gBalance ? timeFraction(gBalance->goldTime) : 0.0f;
    const float silver = gBalance ? timeFraction(gBalance->silverTime) : 0.0f;

    // A slide cut short by the last level's end leaves the list off its place: back first.
    MoveSlideList(-slideOffset);
    const bool noTime = cProfile::Instance()->mode == GameMode::NoTime;
    if (!noTime) {
        // The list is first put 66 pixels to the left without animation, so that the slide has its
        // whole way to come in. In NoTime mode it stays at its layout place.
        MoveSlideList(-kSlideDistance);
        SlideIn();
    }

    // In a timed level this also unhides yellow and red; SetTimeState(0) further down hides them
    // again, so it has to come later.
    for (const char* name :
         {Interface::UIGameTimeInterface::kGreenBar, Interface::UIGameTimeInterface::kYellowBar,
          Interface::UIGameTimeInterface::kRedBar, "ClawGold", "ClawSilver", "TimeBoard"})
        timeSetHidden(FindChild(name), noTime);
    UIWnd* green = FindChild(Interface::UIGameTimeInterface::kGreenBar);
    const int greenY = green ? green->m_y : 0;
    const int greenHeight = green ? green->m_ys : 0;
    // The claw's y runs down the green bar with the fraction: a bar at y 100 and 200 high with a
    // gold fraction of 0.25 gives 50 + 100 - 7 = 143.
    if (UIWnd* claw = FindChild("ClawGold"))
        claw->m_y = Core::LimitCoord16(gold * static_cast<float>(greenHeight) +
                                       static_cast<float>(greenY - kClawLift));
    if (UIWnd* claw = FindChild("ClawSilver"))
        claw->m_y = Core::LimitCoord16(silver * static_cast<float>(greenHeight) +
                                       static_cast<float>(greenY - kClawLift));
    // The minute claws appear again only with a WarehouseLevel event.
    timeSetHidden(FindChild("MinClaw90"), true);
    timeSetHidden(FindChild("MinClaw80"), true);

    // Undoes the shortening that WarehouseLevel events made to the fill.
    if (minuteBar) {
        minuteBar->SetValue(0.0f);
        if (UIWnd* fill = minuteBar->ChildAt(1))
            fill->m_xs = static_cast<int16_t>(minuteBarWidth);
    }

    if (noTime) {
        startFillTimer.Stop();
    } else {
        // While this timer runs, UpdateTimeBar draws the start fill in place of the level timer's
        // band.
        startFillTimer.SetPeriod(kStartFillPeriod);
        startFillTimer.Restart();
        if (green)
            PlaceEffect(TimeEffectFill,
                        green->GetValue() * static_cast<float>(green->m_xs) +
                            static_cast<float>(green->m_x),
                        static_cast<float>(green->m_y + green->m_ys / 2));
        StartEffect(TimeEffectFill);
        // Besides emptying the green bar this sets timeState back to 0, without which the first
        // band change of the new level would not be recognised and its event not posted.
        SetTimeState(0, 0.0f);
    }

    displayedScore = 0.0f;
    targetScore = 0.0f;
    scoreStep = 0.0f;
    StartScoreFadeIn();
    startFillSoundPlayed = false;

    if (gEventRegistry)
        for (const int type : {GameEvent::BonusTimeStopOn, GameEvent::BonusTimeStopEnding,
                               GameEvent::WarehouseLevel})
            gEventRegistry->Subscribe(type, this);
}

void UIGameTimeInterface::EndStartFill()
{
    // With the timer stopped, the next UpdateTimeBar goes over to the level timer's band.
    startFillTimer.Stop();
    for (int i = 0; i < TimeEffectCount; ++i)
        StopEffect(i, false);
}

void UIGameTimeInterface::StartScoreFadeIn()
{
    // The score stays at alpha 0 for 300 ms; then UpdateScoreFade uses the same timer again for
    // the fade itself.
    scoreFade = ScoreFadeWaiting;
    scoreFadeTimer.flags = Core::TIMER_KEEP_END;
    scoreFadeTimer.SetPeriod(300);
    scoreFadeTimer.Restart();
    for (const char* name : {"ScoresImg", "ScoresNum"})
        if (UIWnd* wnd = FindChild(name))
            wnd->SetAlpha(0);
}

// ---- Slides --------------------------------------------------------------------------------------

void UIGameTimeInterface::MoveSlideList(int dx)
{
    if (dx == 0)
        return;
    for (int i = 0; i < slideList.Count(); ++i)
        slideList.At(static_cast<unsigned>(i))->MoveBy(dx, 0);
    // The sum of all moves is kept, so moving by -slideOffset brings the list back to its layout
    // place from anywhere. Moving a listed child by other means would break this.
    slideOffset += dx;
}

// A stopped slide starts a full run; one running the other way turns back over the time it ran.
void UIGameTimeInterface::StartSlide(int step)
{
    if (slideTimer.IsStopped()) {
        slideTimer.SetPeriod(kSlidePeriod);
        slideTimer.Restart();
    } else if ((slideStep > 0) != (step > 0)) {
        // The time already run has to be read before the restart. Outwards for 100 ms at 25 ms
        // steps makes 4 moves, 24 pixels; turned inwards, 3 moves bring back 18 and the end of the
        // slide supplies the last 6.
        const int32_t ran = slideTimer.value;
        slideTimer.SetPeriod(ran);
        slideTimer.Restart();
    }
    slideStep = step;
}

void UIGameTimeInterface::SlideIn()
{
    // Repeated calls change nothing, so a slide under way is not started over.
    if (shown)
        return;
    shown = true;
    StartSlide(kSlideStep);
}

void UIGameTimeInterface::SlideOut()
{
    if (!shown)
        return;
    shown = false;
    StartSlide(-kSlideStep);
}

// ---- Events and input ----------------------------------------------------------------------------

void UIGameTimeInterface::OnEvent(const Game::cEvent& event)
{
    switch (event.type) {
    case GameEvent::WarehouseLevel: {
        const int step = event.param1;
        if (minuteBar)
            if (UIWnd* fill = minuteBar->ChildAt(1)) {
                // Step 0 leaves 90 % of the full width and step 1 leaves 80 %, matching the claw
                // shares in Load: 180 and 160 of 200. Steps above 9 would go negative and are held
                // at 0.
                const int width = (9 - step) * minuteBarWidth / 10;
                fill->m_xs = static_cast<int16_t>(width > 0 ? width : 0);
            }
        if (UIWnd* claw = FindChild(step == 0 ? "MinClaw90" : "MinClaw80")) {
            claw->SetHidden(false);
            PlaceEffect(TimeEffectClaw, static_cast<float>(claw->m_x), static_cast<float>(claw->m_y));
            StartEffect(TimeEffectClaw);
        }
        break;
    }
    case GameEvent::BonusTimeStopOn:
        // UpdateFrozenBar raises the bar while this timer runs, and when it fires exchanges the
        // filling effect for the standing one.
        frozenFillTimer.flags = Core::TIMER_KEEP_END;
        frozenFillTimer.SetPeriod(kFrozenFillPeriod);
        frozenFillTimer.Restart();
        StartEffect(TimeEffectIceFillUp);
        break;
    case GameEvent::BonusTimeStopEnding:
        StartEffect(TimeEffectIceBreak);
        StopEffect(TimeEffectIce, false);
        // The bar keeps its value while the break effect plays; UpdateFrozenBar empties it when
        // this timer fires.
        iceBreakTimer.SetPeriod(kIceBreakPeriod);
        iceBreakTimer.Restart();
        break;
    default:
        break;
    }
}

int UIGameTimeInterface::OnMouseMove(int buttons, int point)
{
    // Tracking comes first because it settles which child has the focus for the call below.
    TrackMouse(point);
    if (UIWnd* focused = GetFocusedChild())
        focused->OnMouseMove(buttons, point);
    return UIWnd::OnMouseMove(buttons, point);
}

int UIGameTimeInterface::Draw()
{
    // The children are drawn first, so the effects lie on top of them.
    UIWnd::Draw();
    for (FxManager::cSimplePyro* effect : effects)
        if (effect)
            effect->Render();
    return 0;
}

// ---- Effects -------------------------------------------------------------------------------------

void UIGameTimeInterface::PlaceEffect(int which, float x, float y)
{
    // Effect gives null for an index out of range or an effect not made, so callers of these three
    // helpers need no test of their own.
    if (FxManager::cSimplePyro* effect = Effect(which))
        effect->SetPosition(x, y);
}

void UIGameTimeInterface::StartEffect(int which)
{
    if (FxManager::cSimplePyro* effect = Effect(which))
        effect->Start();
}

void UIGameTimeInterface::StopEffect(int which, bool immediately)
{
    // Reset stops effects at once so that nothing is left over from the last level; the other
    // callers let them play out.
    if (FxManager::cSimplePyro* effect = Effect(which))
        effect->Stop(immediately);
}

} // namespace Interface
