// Interface::UIGameTimeInterface: the "TimeInterface" panel of the in-level interface. It counts
// the level's score up on "ScoresNum", shows the level timer as three vertical bars (green,
// yellow, red) with the gold and silver claws, posts GameEvent::TimeGoldHurry to
// GameEvent::TimeSilverPassed as the bands pass, shows the game minute on "MinuteBar" (claws at 90
// % and 80 % after warehouse upgrades, GameEvent::WarehouseLevel), fills and breaks a frozen bar
// for the time-stop bonus (GameEvent::BonusTimeStopOn, GameEvent::BonusTimeStopEnding), fills the
// green bar at each level's start and slides away during scripted scenes.
//
// Children, from "data/interface/gameTime.ini", in this order (each optional): "ScoresNum",
// "ScoresImg", "MinClaw90", "MinClaw80", "MinuteBar", "TimeBarFrozen", "ClawGold",
// "ClawSilver", "TimeBarRed", "TimeBarYellow", "TimeBarGreen", "LeftUpBack", "TimeBoard".
// The two minute claws and "LeftUpBack" and "TimeBoard" keep their layout coordinates; the
// others are offset by the panel's position.
//
// Files: UIGameTimeInterface.cpp (loading, reset, slides, events, drawing),
// UIGameTimeInterface_update.cpp (the time states and the step). Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gSmallArray.h"
#include "engine/ui/UIWnd.h"
#include "game/rules/cObserver.h"

#include <cstdint>

namespace FxManager {
class cSimplePyro;
} // namespace FxManager

namespace Interface {

// The panel's effects, in drawing and update order.
enum TimeEffect : int {
    TimeEffectFill,      // "TimeBarFill": the start fill's top
    TimeEffectIceFillUp, // "TimeIceFillUp": the frozen bar filling
    TimeEffectIce,       // "TimeIce": the frozen bar standing
    TimeEffectIceBreak,  // "TimeIceBreak"
    TimeEffectClaw,      // "MinuteBarClawAppear"
    TimeEffectCount
};

// Score fade states.
enum : int32_t { ScoreFadeNone, ScoreFadeWaiting, ScoreFadeIn, ScoreFadeDone };

class UIGameTimeInterface : public UIWnd, public Game::cObserver {
public:
    static constexpr const char* kFrozenBar = "TimeBarFrozen"; // the time-stop bonus's ice
    static constexpr const char* kGreenBar = "TimeBarGreen";
    static constexpr const char* kYellowBar = "TimeBarYellow";
    static constexpr const char* kRedBar = "TimeBarRed";

    static constexpr int kSlideStep = 6;         // pixels per update
    static constexpr int kSlidePeriod = 300;     // ms: 11 moves, 66 pixels
    static constexpr int kSlideDistance = 66;    // pixels
    static constexpr int kStartFillPeriod = 4000; // ms
    static constexpr int kFrozenFillPeriod = 2000;
    static constexpr int kIceBreakPeriod = 600;
    static constexpr int kBlinkPeriod = 1000;
    static constexpr int kClawLift = 7; // a claw's y stands this far above its point

    UIGameTimeInterface() = default;
    ~UIGameTimeInterface() override; // deletes the effects

    // ---- Window operations ---------------------------------------------------------------------
    // The children of the file (the section itself names nothing: the panel's window keys come
    // from the root's file), the slide list, the effects, the minute bar's full width and the
    // minute claws placed along it (hidden).
    void Load(const char* file, const char* section) override;
    // The child under the pointer is focused and told, then the window's own handling.
    int OnMouseMove(int buttons, int point) override;
    // Score, fade, slide, bars (or the start fill), frozen bar, effects, minute bar, blink;
    // then the children.
    int Update(int ms) override;
    int Draw() override; // the children, then the effects in their order; 0
    // 95: the minute shortened (param1 the upgrade step); 147: the frozen bar fills; 149: it
    // breaks 600 ms later.
    void OnEvent(const Game::cEvent& event) override;

    // ---- Operations ----------------------------------------------------------------------------
    // A new level: slides in (not in NoTime mode), claws by the balance, minute bar full, the
    // start fill, the score from 0 with its fade, subscriptions 147, 149 and 95.
    void Reset();
    // The bars for the band 0..5 (any other hides them) and the fill 0..1; the transition from
    // the band before posts the band's event. Nothing without all three bars.
    void SetTimeState(int state, float fill);
    void EndStartFill(); // the start fill stops; every effect plays out
    void SlideIn();      // shown; the slide goes (or turns) inwards
    void SlideOut();     // hidden; the slide goes (or turns) outwards
    void StartScoreFadeIn();
    // Alpha of the blink: integer part of sin(phase) x 127 + 127.
    int BlinkAlpha() const;

    FxManager::cSimplePyro* Effect(int which) const
    {
        return which >= 0 && which < TimeEffectCount ? effects[which] : nullptr;
    }

    // ---- Data, in order ------------------------------------------------------------------------
    gSmallArray<UIWnd*, 7> slideList; // children that slide with the bar, not owned
    Core::cTimer slideTimer;
    int32_t slideStep = 0;
    UIWnd* minuteBar = nullptr; // the "MinuteBar" child, not owned
    int32_t minuteBarWidth = 0; // its fill's full width
    float displayedScore = 0.0f;
    float targetScore = 0.0f;
    float scoreStep = 0.0f;
    Core::cTimer startFillTimer;
    Core::cTimer frozenFillTimer;
    Core::cTimer iceBreakTimer;
    float blinkPhase = 0.0f;
    Core::cTimer blinkTimer;
    FxManager::cSimplePyro* effects[TimeEffectCount] = {};
    bool startFillSoundPlayed = false;
    bool shown = false;
    int32_t timeState = 0;
    int32_t scoreFade = ScoreFadeNone;
    Core::cTimer scoreFadeTimer;
    // Pixels the slide list stands away from its layout place (0 or below).
    int32_t slideOffset = 0;

private:
    void MoveSlideList(int dx);
    void StartSlide(int step);
    void BlinkStart();
    void BlinkStop();
    void UpdateScore();
    void UpdateScoreFade(int ms);
    void UpdateTimeBar(int ms); // the slide, the bars or the start fill
    void UpdateFrozenBar(int ms);
    void PlaceEffect(int which, float x, float y);
    void StartEffect(int which);
    void StopEffect(int which, bool immediately);
};

} // namespace Interface
