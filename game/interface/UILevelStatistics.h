// Interface::UILevelStatistics: the "Statistics" window of the in-level interface, shown when a
// level is won. The player's name, then four score lines counting up one after another (level,
// resources, time, total), while up to three stars fly in spinning and shrinking and land with a
// seal sound, a hit effect and a short shake. "StatisticsOK" and "StatisticsRestart" close it and
// go on to the parent (the root, then the game view).
//
// States: 0 children fading in, 2..6 counting the lines, 7 finished, 8 skipped by a press,
// 10 closed. Hidden, it takes no input, updates and draws nothing.
#pragma once

#include "core/util/cTimedValue.h"
#include "core/util/cTimer.h"
#include "engine/base/gPoint.h"
#include "engine/ui/UIWnd.h"
#include "game/model/cGameModel.h"

#include <cstdint>

class CBaseSprite;
class cProfile;
struct sSound;
namespace FxManager {
class cSimplePyro;
} // namespace FxManager

namespace Interface {

enum class StarState : int32_t { Waiting = 0, Flying = 1, Landed = 2, Done = 3 };

// The window's state; the counting states follow each other in this order.
enum class StatisticsState : int32_t {
    Fading = 0,         // the children fade in
    CountPause = 2,     // the pause before the level line
    CountLevel = 3,     // the level score counts up
    CountResources = 4, // the resources score counts up
    CountTime = 5,      // the time score counts up (ends at once without one)
    CountTotal = 6,     // the total counts up
    Finished = 7,       // every line counted
    Skipped = 8,        // a press skipped the count
    Closed = 10,        // closed, or not shown yet
};

// One flying star: owns its two effects; the sprite is a counted reference.
struct sStatisticsStar {
    sStatisticsStar() = default;
    sStatisticsStar(const sStatisticsStar&) = delete;
    sStatisticsStar& operator=(const sStatisticsStar&) = delete;
    ~sStatisticsStar();

    // State 1: x, y, scale advance; the y run's end lands the star (seal sound when sound,
    // 200 ms hold, trail stopped gracefully, hit started). State 2: the hold's end makes it done
    // (true). Always: the angle advances and both effects are placed at (x, y) and updated.
    bool Update(int ms, bool sound);

    StarState state = StarState::Waiting;
    CBaseSprite* sprite = nullptr;
    gPoint start;
    gPoint end;
    Core::cTimedValue x, y, scale, angle;
    Core::cTimer hold;
    FxManager::cSimplePyro* trail = nullptr; // "StarTrail"
    FxManager::cSimplePyro* hit = nullptr;   // "StarHit"
};

// A count from 0 to a target in 40 steps; a target of -1 is a one-second pause.
struct sStatisticsCount {
    static constexpr int kSteps = 40;

    void Start(float to);
    bool Step(); // true when it ended (current = target)

    float current = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
};

class UILevelStatistics : public UIWnd {
public:
    static constexpr const char* kFile = "data/interface/statistics.ini";
    static constexpr const char* kName = "Statistics"; // the window's name in the interface
    // The two buttons, also the lose screen's: both close the window; Restart plays again.
    static constexpr const char* kOkChild = "StatisticsOK";
    static constexpr const char* kRestartChild = "StatisticsRestart";
    static constexpr const char* kPlayerNameChild = "PlayerName";
    static constexpr int kStarFlightMs = 500;
    static constexpr int kStarHoldMs = 200;
    static constexpr int kFadeMs = 1000;

    ~UILevelStatistics() override;
    // The window keys; its children offset by the window; the three stars with the sprite of
    // [Stars] sprite and their effects; the count sound; named "Statistics"; moved right by the
    // side offset.
    void Load(const char* file, const char* section) override;
    // Enter when Skipped presses "StatisticsOK" (0); otherwise a press while counting skips;
    // then the window's press.
    int OnPress(int code, int point) override;
    int OnRelease(int code, int point) override;
    // "StatisticsOK" or else "StatisticsRestart" under the point takes the focus, the other
    // drops back to normal; then the window's move.
    int OnMouseMove(int buttons, int point) override;
    // Fading: nothing. OK and Restart close when Finished or Skipped, Restart alone otherwise;
    // anything else goes on to the parent.
    int OnCommand(UIWnd* sender) override;
    int Update(int ms) override; // by state, then the stars, then the window's update
    int Draw() override;         // the window, then the stars' effects and rotated sprites

    // Shown and laid out for the result: name, children restarted and hidden, the frame of
    // buttons shown, the stars' end points; the 1000 ms fade starts (Fading).
    void Layout(int level, int highestLevel, const char* playerName,
                const Game::cLevelResult& levelResult, cProfile* levelProfile);
    // While counting: every line shown with its final number, the stars landed at once;
    // Finished.
    bool Skip();
    void LaunchStar(int index, int durationMs);
    int Close(UIWnd* button); // Closed, buttons normal, hidden, the parent told; 1

    // A line shown: its label and number child shown with alpha 255.
    void ShowLine(const char* label, const char* number);
    sStatisticsStar& Star(int i) { return stars[i]; }

    StatisticsState state = StatisticsState::Closed;
    int32_t levelNumber = 0;
    int32_t highestLevelIndex = 0;
    Game::cLevelResult result;
    cProfile* profile = nullptr; // not owned
    int32_t starCount = 0;
    Core::cTimedValue childrenFade;
    sStatisticsCount count;
    UIWnd* pressedButton = nullptr; // not owned
    sSound* countSound = nullptr;   // "StatisticsCount"

private:
    void ShowCount(const char* number); // the current value in the child; the count sound
    void FadeChildren(int ms);
    float NextTarget() const; // the count's target as the current counting state ends
    sStatisticsStar stars[3];
};

} // namespace Interface
