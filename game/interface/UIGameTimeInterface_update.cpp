// The time bar panel: the time states and the step.
#include "core/fx/cSimplePyro.h"
#include "engine/sound/sndApi.h"
#include "game/interface/UIGameTimeInterface.h"
#include "game/model/cGameModel.h"
#include "game/model/cProfile.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"
#include "game/rules/gameModes.h"

#include <cmath>
#include <cstdlib>

namespace {

// About one full turn of the sine, so a blink period is one cycle of the alpha.
constexpr float kBlinkFullPhase = 6.28f;
constexpr float kBlinkAmplitude = 127.0f;
constexpr int kScoreFadePeriod = 500;
constexpr float kOpaque = 255.0f;
constexpr const char* kStartFillSound = "GameTimeBarFill";

// The step of the score counter for the gap: a tenth of it rounded, at least 1.
float scoreStepFor(float gap)
{
    // The gap loses its fraction before the division: 100 gives 10, 15 gives 1.5 and so 2, and 4
    // gives 0, which becomes 1 so that the counter still moves.
    const long step = std::lround(static_cast<double>(static_cast<int>(gap)) / 10.0);
    return step < 2 ? 1.0f : static_cast<float>(step);
}

// The three bars shown or hidden.
void timeShowBars(UIWnd* green, bool greenShown, UIWnd* yellow, bool yellowShown, UIWnd* red,
                  bool redShown)
{
    // The bars are used without a null test; SetTimeState has checked all three before it calls
    // this.
    green->SetHidden(!greenShown);
    yellow->SetHidden(!yellowShown);
    red->SetHidden(!redShown);
}

} // namespace

namespace Interface {

// ---- Time states ---------------------------------------------------------------------------------

int UIGameTimeInterface::BlinkAlpha() const
{
    // Phase 0 gives 127, the middle; the result stays within 0 to 254.
    return static_cast<int>(std::sin(blinkPhase) * kBlinkAmplitude + kBlinkAmplitude);
}

void UIGameTimeInterface::BlinkStart()
{
    blinkPhase = 0.0f;
    // The timer repeats, so the blink goes on until BlinkStop.
    blinkTimer.flags = Core::TIMER_REPEAT;
    blinkTimer.SetPeriod(kBlinkPeriod);
    blinkTimer.Restart();
}

void UIGameTimeInterface::BlinkStop()
{
    // The bar keeps the alpha of its last blink step, so bands 2 and 4 set it to 255 themselves.
    blinkTimer.Stop();
}

void UIGameTimeInterface::SetTimeState(int state, float fill)
{
    UIWnd* green = FindChild(Interface::UIGameTimeInterface::kGreenBar);
    UIWnd* yellow = FindChild(Interface::UIGameTimeInterface::kYellowBar);
    UIWnd* red = FindChild(Interface::UIGameTimeInterface::kRedBar);
    if (!green || !yellow || !red)
        return;
    // Each band's change of bars, blink and event happens only on arrival from the band just
    // before. Later calls with the same band update only the fill and the blink alpha, so the
    // event goes out once; bands have to be passed one at a time.
    const int previous = timeState;
    int event = -1;
    switch (state) {
    case 0:
        timeShowBars(green, true, yellow, false, red, false);
        green->SetValue(fill);
        break;
    case 1:
        if (previous == 0) {
            timeShowBars(green, true, yellow, true, red, false);
            BlinkStart();
            event = GameEvent::TimeGoldHurry;
        }
        yellow->SetValue(fill);
        green->SetValue(fill);
        yellow->SetAlpha(BlinkAlpha());
        break;
    case 2:
        if (previous == 1) {
            BlinkStop();
            yellow->SetAlpha(255);
            timeShowBars(green, false, yellow, true, red, false);
            event = GameEvent::TimeGoldPassed;
        }
        yellow->SetValue(fill);
        break;
    case 3:
        if (previous == 2) {
            timeShowBars(green, false, yellow, true, red, true);
            BlinkStart();
            event = GameEvent::TimeSilverHurry;
        }
        yellow->SetValue(fill);
        red->SetValue(fill);
        red->SetAlpha(BlinkAlpha());
        break;
    case 4:
        if (previous == 3) {
            BlinkStop();
            timeShowBars(green, false, yellow, false, red, true);
            red->SetAlpha(255);
            event = GameEvent::TimeSilverPassed;
        }
        red->SetValue(fill);
        break;
    case 5:
        if (previous == 4) {
            timeShowBars(green, false, yellow, false, red, true);
            BlinkStart();
            event = GameEvent::TimeLevelHurry;
        }
        red->SetValue(fill);
        red->SetAlpha(BlinkAlpha());
        break;
    default:
        BlinkStop();
        timeShowBars(green, false, yellow, false, red, false);
        break;
    }
    // The new band is stored before the event goes out, so code reached from the event already
    // finds it set.
    timeState = state;
    if (event >= 0)
        gamePostEvent(event);
}

// ---- Step ----------------------------------------------------------------------------------------

void UIGameTimeInterface::UpdateScore()
{
    targetScore = static_cast<float>(gameScoreRecord()->levelScore);
    const float gap = std::fabs(displayedScore - targetScore);
    scoreStep = scoreStepFor(gap);
    // The last step lands exactly on the target instead of swinging around it. From 0 to 100 the
    // counter shows 10, then 19, slowing as the gap shrinks; a falling score is followed in the
    // same way.
    if (gap <= scoreStep)
        displayedScore = targetScore;
    else
        displayedScore += displayedScore < targetScore ? scoreStep : -scoreStep;
    if (UIWnd* number = FindChild("ScoresNum"))
        number->SetTextF("%ld", std::lround(displayedScore));
}

// The fade ends on the update on which its timer fires: the alpha keeps the value of the step
// before (242 at 25 ms steps).
void UIGameTimeInterface::UpdateScoreFade(int ms)
{
    // One timer serves both phases: its first firing ends the wait and starts the fade, its second
    // ends the fade.
    if (scoreFadeTimer.Update(ms)) {
        if (scoreFade == ScoreFadeWaiting) {
            scoreFade = ScoreFadeIn;
            scoreFadeTimer.SetPeriod(kScoreFadePeriod);
            scoreFadeTimer.Restart();
        } else if (scoreFade == ScoreFadeIn) {
            scoreFade = ScoreFadeDone;
        }
    }
    if (scoreFade != ScoreFadeIn)
        return;
    const int alpha = static_cast<int>(kOpaque * static_cast<float>(scoreFadeTimer.value) /
                                       static_cast<float>(kScoreFadePeriod));
    for (const char* name : {"ScoresImg", "ScoresNum"})
        if (UIWnd* wnd = FindChild(name))
            wnd->SetAlpha(alpha);
}

void UIGameTimeInterface::UpdateTimeBar(int ms)
{
    // The slide; an inward one never passes the layout place and ends on it.
    const bool slideEnded = slideTimer.Update(ms);
    // An inward step is cut to what is left: at offset -4 a step of 6 moves 4. When the timer has
    // ended, an inward slide takes up any remainder, while an outward one stays where it stopped.
    if (!slideTimer.IsStopped())
        MoveSlideList(slideStep > 0 && slideStep > -slideOffset ? -slideOffset : slideStep);
    else if (slideEnded && slideStep > 0)
        MoveSlideList(-slideOffset);

    UIWnd* green = FindChild(Interface::UIGameTimeInterface::kGreenBar);
    if (startFillTimer.IsStopped()) {
        int band = 0;
        const Core::cTimer* levelTimer = gameTimeBarState(&band);
        SetTimeState(band, levelTimer->GetProgress());
    } else {
        // The share grows from 0 to 1 over the fill: 1000 ms gives 0.25. The effect follows the
        // top of the fill, so on a bar at y 100 and 200 high it then stands at 0.75 * 200 + 100 =
        // 250.
        const float share = static_cast<float>(startFillTimer.value) /
                            static_cast<float>(kStartFillPeriod);
        SetTimeState(0, share);
        if (green)
            PlaceEffect(TimeEffectFill,
                        static_cast<float>(green->m_x + green->m_xs / 2),
                        (1.0f - share) * static_cast<float>(green->m_ys) +
                            static_cast<float>(green->m_y));
        // The sound starts with the first update of the fill, not in Reset; the flag keeps it to
        // once per reset.
        if (!startFillSoundPlayed) {
            startFillSoundPlayed = true;
            sndPlay(kStartFillSound, 0);
        }
    }
    // The timer advances after the drawing values are set, so the fill starts from 0, and the
    // level timer's band takes over on the update after the one on which it fires.
    if (startFillTimer.Update(ms))
        StopEffect(TimeEffectFill, false);
}

// The bar follows the fill only while its timer runs: on the update on which it fires the bar
// keeps the value of the step before (0.9875 at 25 ms steps).
void UIGameTimeInterface::UpdateFrozenBar(int ms)
{
    UIWnd* frozen = FindChild(Interface::UIGameTimeInterface::kFrozenBar);
    if (frozenFillTimer.Update(ms)) {
        StartEffect(TimeEffectIce);
        StopEffect(TimeEffectIceFillUp, false);
    }
    if (!frozenFillTimer.IsStopped() && frozen) {
        const float value = static_cast<float>(frozenFillTimer.value) /
                            static_cast<float>(kFrozenFillPeriod);
        frozen->SetValue(value);
        // The filling effect rides on the top of the ice, a quarter across the bar like the two
        // effects placed in Load.
        PlaceEffect(TimeEffectIceFillUp,
                    static_cast<float>(frozen->m_x + frozen->m_xs / 4),
                    (1.0f - value) * static_cast<float>(frozen->m_ys) +
                        static_cast<float>(frozen->m_y));
    }
    // Ends the 600 ms that began with BonusTimeStopEnding.
    if (iceBreakTimer.Update(ms) && frozen)
        frozen->SetValue(0.0f);
}

int UIGameTimeInterface::Update(int ms)
{
    UpdateScore();
    UpdateScoreFade(ms);
    // In NoTime mode the slide, the bars and the start fill all stand still; the score and the
    // other parts go on.
    if (cProfile::Instance()->mode != GameMode::NoTime)
        UpdateTimeBar(ms);
    UpdateFrozenBar(ms);
    // The effects are updated after the bars, so they already have this update's positions.
    for (FxManager::cSimplePyro* effect : effects)
        if (effect)
            effect->Update(static_cast<float>(ms));
    if (minuteBar) {
        const Game::cGameModel* model = gGameModel;
        minuteBar->SetValue(model ? model->minuteTimer.GetProgress() : 0.0f);
    }
    if (!blinkTimer.IsStopped()) {
        // The phase advances after SetTimeState has used it, so a new blink shows its first alpha
        // at phase 0. A 25 ms step adds 0.157; returning to 0 each period keeps the phase from
        // growing without end.
        blinkPhase += static_cast<float>(ms) * (kBlinkFullPhase / static_cast<float>(kBlinkPeriod));
        if (blinkTimer.Update(ms))
            blinkPhase = 0.0f;
    }
    return UIWnd::Update(ms);
}

} // namespace Interface
