// The level statistics window: loading, layout, counting, the stars, input and closing.
#include "game/interface/UILevelStatistics.h"

#include "core/anim/sndSettings.h"
#include "core/fx/cSimplePyro.h"
#include "core/ui/uiLoader.h"
#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grSprite.h"
#include "engine/sound/sndApi.h"
#include "engine/ui/uiApi.h"
#include "game/rules/gameModes.h"

#include <cmath>
#include <string>

namespace {

// Runs the level-end window as a chain of states. Layout copies the result and starts a fade;
// Update then counts the score lines one after another while up to three stars fly in, and ends in
// Finished. Skip jumps from the counting to the final numbers, after which OnPress marks the
// window Skipped. OK is accepted in those two end states, Restart as soon as the fade is over, and
// Close hides the window and hands the button to the parent. Load must run before Layout, which
// fills the children and stars that Load makes.
constexpr int kStatisticsKeyEnter = 13;
// Skip uses this both as the flight time and as the time passed, so a star arrives in one update.
constexpr int kStatisticsSkipStepMs = 25;
constexpr float kStarStartScale = 3.0f;
constexpr float kStarTurns = 18.85f; // three turns
constexpr int kStarShake = 5;        // pixels either way

// Load makes the children in this order, each from the section of the same name.
constexpr const char* kStatisticsChildren[] = {Interface::UILevelStatistics::kOkChild,
                                               Interface::UILevelStatistics::kRestartChild,
                                               "LevelScore",
                                               "LevelScoreNum",
                                               "ResourcesScore",
                                               "ResourcesScoreNum",
                                               "TimeScore",
                                               "TimeScoreNum",
                                               "TotalScore",
                                               "TotalScoreNum",
                                               Interface::UILevelStatistics::kPlayerNameChild,
                                               "Title",
                                               "Back",
                                               "Effect"};

bool statisticsIs(const UIWnd* window, const char* name)
{
    return window && strCompareNoCase(window->GetName(), name) == 0;
}

void statisticsShow(UIWnd* child)
{
    if (!child)
        return;
    child->SetHidden(false);
    // Full alpha is set too, whatever value FadeChildren last gave the child.
    child->SetAlpha(255);
}

void statisticsTrigger(UIWnd* window, const char* name, int a, int b, int c)
{
    if (UIWnd* child = window->FindChild(name))
        child->Trigger(a, b, c);
}

int statisticsChildIndex(UIWnd* window, const UIWnd* child)
{
    for (int i = 0; UIWnd* entry = window->ChildAt(i); ++i)
        if (entry == child)
            return i;
    // A window that is not a direct child gives 0, the same as the first child, so pass only
    // direct children.
    return 0;
}

} // namespace

namespace Interface {

// ---- Stars and counts ---------------------------------------------------------------------------

sStatisticsStar::~sStatisticsStar()
{
    // The star owns its two effects and its sprite, and the effects are freed through their own
    // Delete.
    if (trail)
        trail->Delete();
    if (hit)
        hit->Delete();
    grReleaseSprite(sprite);
}

// Returns true only in the call in which the hold after landing runs out.
bool sStatisticsStar::Update(int ms, bool sound)
{
    bool done = false;
    if (state == StarState::Flying) {
        x.UpdateOnce(ms);
        scale.UpdateOnce(ms);
        // LaunchStar gives the four timers one duration, so the end of y stands for the end of the
        // whole flight.
        if (y.UpdateOnce(ms)) {
            if (sound)
                sndPlay("StatisticsSeal", 0);
            // Draw shakes the star while it is Landed, so this hold is also the length of the
            // shake.
            hold.SetPeriod(UILevelStatistics::kStarHoldMs);
            hold.Restart();
            state = StarState::Landed;
            if (trail)
                trail->Stop(false);
            if (hit)
                hit->Start();
        }
    } else if (state == StarState::Landed && hold.Update(ms)) {
        state = StarState::Done;
        done = true;
    }
    if (angle.UpdateOnce(ms))
        angle.current = 0.0f;
    const float px = std::round(x.current), py = std::round(y.current);
    // The effects follow the star and advance in every state, so the hit effect started at landing
    // goes on playing.
    for (FxManager::cSimplePyro* effect : {trail, hit}) {
        if (!effect)
            continue;
        effect->SetPosition(px, py);
        effect->Update(static_cast<float>(ms));
    }
    return done;
}

void sStatisticsCount::Start(float to)
{
    current = 0.0f;
    target = to;
    // The step grows with the target, so 200 and 20000 take the same number of steps. A target of
    // 0 gives a step of 0 and ends on the first Step. A target of -1 is used as a pause: it runs
    // for as many steps as a real count.
    step = std::fabs(to) / static_cast<float>(kSteps);
}

// Moves by a fixed amount per call, not by time, so the speed of counting follows how often Update
// runs. True means the target has been reached.
bool sStatisticsCount::Step()
{
    // Within one step (with room for the float sum of 39 steps) the count ends on its target.
    if (std::fabs(target - current) <= step * 1.001f) {
        current = target;
        return true;
    }
    // A target below the current value, such as the -1 of a pause, is approached downwards.
    current += target > current ? step : -step;
    return false;
}

// ---- Life ---------------------------------------------------------------------------------------

UILevelStatistics::~UILevelStatistics()
{
    // Gives back the sound that Load took.
    sndReleaseIfAny(countSound);
}

void UILevelStatistics::Load(const char* file, const char* section)
{
    UIWnd::Load(file, section);
    for (const char* name : kStatisticsChildren)
        uiCreateChildFromIni(this, file, name, true);
    const std::string spriteName = iniGetString(file, "Stars", "sprite", "");
    for (sStatisticsStar& star : stars) {
        // The tests keep what an earlier Load made; without them a second Load would overwrite the
        // pointers and leak.
        if (!star.sprite && !spriteName.empty())
            star.sprite = grLoadSpriteResource(spriteName.c_str());
        if (!star.trail)
            star.trail = new FxManager::cSimplePyro("StarTrail");
        if (!star.hit)
            star.hit = new FxManager::cSimplePyro("StarHit");
    }
    if (!countSound)
        countSound = sndGetStatisticsCount();
    // The root looks the window up by this name, while the section it is loaded from is called
    // "Main".
    SetName(kName);
    MoveBy(gameSideOffset(), 0);
}

// ---- Layout and counting ------------------------------------------------------------------------

void UILevelStatistics::Layout(int level, int highestLevel, const char* playerName,
                               const Game::cLevelResult& levelResult, cProfile* levelProfile)
{
    SetHidden(false);
    if (UIWnd* title = FindChild("LevelName"))
        title->SetText(gameLevelTitle(level));
    levelNumber = level;
    highestLevelIndex = highestLevel;
    if (UIWnd* name = FindChild(kPlayerNameChild))
        name->SetTextUtf8(playerName ? playerName : "");
    // The result is copied, so the caller's may go away afterwards. The profile below is kept as a
    // pointer only.
    result = levelResult;

    childrenFade.Setup(kFadeMs, 0.0f, 255.0f);
    childrenFade.Restart();
    state = StatisticsState::Fading;
    for (int i = 0; UIWnd* child = ChildAt(i); ++i) {
        // Restart comes before hiding, because a restart can show a window again. The score lines
        // then stay hidden until their count begins.
        child->Restart();
        child->SetHidden(true);
    }
    if (result.won) {
        for (const char* name : {"Effect", "FireWork"}) {
            // The 0 trigger goes before the 1 trigger; Close later sends the 0 one alone.
            statisticsTrigger(this, name, 0, 1, 0);
            statisticsTrigger(this, name, 1, 1, 0);
        }
    }
    // These are visible during the fade. The player's name follows at its end, the score lines
    // during the counting.
    for (const char* name : {"Title", kOkChild, kRestartChild, "Back"})
        statisticsShow(FindChild(name));

    // Falls back to the default file when the window has no file name of its own.
    const char* file = GetIniName()[0] ? GetIniName() : kFile;
    const int startX = Core::LimitCoord(iniGetInt(file, "Stars", "startX", 0));
    const int startY = Core::LimitCoord(iniGetInt(file, "Stars", "startY", 0));
    const int endX = Core::LimitCoord(iniGetInt(file, "Stars", "x", 0));
    const int endY = Core::LimitCoord(iniGetInt(file, "Stars", "y", 0));
    const int deltaX = Core::LimitCoord(iniGetInt(file, "Stars", "deltaX", 0));
    starCount = result.stars;
    for (int i = 0; i < 3; ++i) {
        stars[i].state = StarState::Waiting;
        stars[i].start = {startX, startY};
        // The end places stand side by side: with x 300, deltaX 60 and a side offset of 80 they
        // are at 380, 440 and 500.
        stars[i].end = {endX + gameSideOffset() + i * deltaX, endY};
    }
    profile = levelProfile;
    pressedButton = nullptr;
}

void UILevelStatistics::ShowLine(const char* label, const char* number)
{
    statisticsShow(FindChild(label));
    statisticsShow(FindChild(number));
}

void UILevelStatistics::ShowCount(const char* number)
{
    UIWnd* child = FindChild(number);
    if (!child)
        return;
    // The number is cut, not rounded, so 37.5 shows as 37. On the way to -1 a pause has values
    // such as -0.5, which cut to 0; the final -1 is turned into 0 here, so a pausing line shows 0
    // throughout.
    const int value = count.current == -1.0f ? 0 : static_cast<int>(count.current);
    child->SetTextF("%d", value);
    // Pauses and zero scores make no sound, and a sound still playing is not started again. It is
    // panned to the middle of the number.
    if (count.target > 0.0f && countSound && !sndIsPlaying(countSound))
        sndStartPanned(countSound, child->m_x + child->m_xs / 2, 1.0f);
}

// The index must be 0 to 2. The star shrinks from three times its size and unwinds to angle 0 as
// it flies, so it lands upright at normal size.
void UILevelStatistics::LaunchStar(int index, int durationMs)
{
    sStatisticsStar& star = stars[index];
    star.x.Setup(durationMs, static_cast<float>(star.start.x), static_cast<float>(star.end.x));
    star.y.Setup(durationMs, static_cast<float>(star.start.y), static_cast<float>(star.end.y));
    star.scale.Setup(durationMs, kStarStartScale, 1.0f);
    star.angle.Setup(durationMs, kStarTurns, 0.0f);
    for (Core::cTimedValue* value : {&star.x, &star.y, &star.scale, &star.angle})
        value->Restart();
    star.state = StarState::Flying;
    if (star.trail)
        star.trail->Start();
}

void UILevelStatistics::FadeChildren(int ms)
{
    const bool done = childrenFade.UpdateOnce(ms);
    long alpha = std::lround(childrenFade.current);
    // Kept within 0 to 255, because a value outside would spoil the shifted colour. An alpha of
    // 128 gives 0x80FFFFFF: half transparent, with the colours unchanged.
    alpha = alpha > 255 ? 255 : (alpha < 0 ? 0 : alpha);
    for (int i = 0; UIWnd* child = ChildAt(i); ++i)
        child->SetColor((static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu);
    if (!done)
        return;
    statisticsShow(FindChild(kPlayerNameChild));
    // A pause comes before the first score line, and the first star flies during it.
    count.Start(-1.0f);
    state = StatisticsState::CountPause;
    if (starCount >= 1)
        LaunchStar(0, kStarFlightMs);
}

// The counting states, in order: the number child each count shows in (none for the pause),
// then the line shown when it ends.
struct sStatisticsCountState {
    const char* shownIn;
    const char* nextLabel;
    const char* nextNumber;
};
namespace {

bool statisticsCounting(StatisticsState state)
{
    // Relies on the counting states being consecutive in the enum, from CountPause to CountTotal.
    return state >= StatisticsState::CountPause && state <= StatisticsState::CountTotal;
}

int statisticsCountIndex(StatisticsState state)
{
    // Call it only for a counting state, since the result is used as an index into
    // kStatisticsCountStates without a check.
    return static_cast<int>(state) - static_cast<int>(StatisticsState::CountPause);
}

} // namespace

// The rows must keep the order of the enum. CountLevel, for example, is row 1: it counts in
// "LevelScoreNum" and then opens the resources line. The last row has no next line, which ends the
// chain.
constexpr sStatisticsCountState kStatisticsCountStates[] = {
    {nullptr, "LevelScore", "LevelScoreNum"},
    {"LevelScoreNum", "ResourcesScore", "ResourcesScoreNum"},
    {"ResourcesScoreNum", "TimeScore", "TimeScoreNum"},
    {"TimeScoreNum", "TotalScore", "TotalScoreNum"},
    {"TotalScoreNum", nullptr, nullptr},
};

// Gives the target of the line that follows the current state, so it must be asked before the
// state moves on. After a loss each line gets a pause, which shows 0.
float UILevelStatistics::NextTarget() const
{
    constexpr float kPause = -1.0f;
    if (!result.won)
        return kPause;
    switch (state) {
    case StatisticsState::CountPause:
        return static_cast<float>(result.levelScore);
    case StatisticsState::CountLevel:
        return static_cast<float>(result.resourceScore);
    case StatisticsState::CountResources:
        // With no positive score here the time line gets a pause instead of a count.
        return result.medalScore > 0 ? static_cast<float>(result.medalScore) : kPause;
    default:
        return static_cast<float>(result.total);
    }
}

int UILevelStatistics::Update(int ms)
{
    if (IsHidden())
        return 0;
    if (state == StatisticsState::Fading) {
        FadeChildren(ms);
    } else if (statisticsCounting(state)) {
        const sStatisticsCountState& step = kStatisticsCountStates[statisticsCountIndex(state)];
        // One step per update, whatever ms is.
        bool done = count.Step();
        if (step.shownIn)
            ShowCount(step.shownIn);
        // A medal score of 0 has nothing to count, so the time line ends after a single update
        // instead of waiting out its pause.
        done = done || (state == StatisticsState::CountTime && result.medalScore == 0);
        if (done && step.nextLabel) {
            ShowLine(step.nextLabel, step.nextNumber);
            count.Start(NextTarget());
            // Stars 1 and 2 leave as the level and resources lines begin.
            const int star = state == StatisticsState::CountPause ? 1 : 2;
            // With two stars earned, star 1 leaves as the pause ends, and star 2 stays behind
            // because 2 > 2 is false.
            if (state <= StatisticsState::CountLevel && starCount > star)
                LaunchStar(star, kStarFlightMs);
            // The step to the next value stays inside the counting states, as CountTotal has no
            // next label and goes to Finished instead.
            state = static_cast<StatisticsState>(static_cast<int32_t>(state) + 1);
        } else if (done) {
            state = StatisticsState::Finished;
        }
    }
    // Updated in each state, so a star still in flight when the counting ends can land.
    for (sStatisticsStar& star : stars)
        star.Update(ms, true);
    return UIWnd::Update(ms);
}

bool UILevelStatistics::Skip()
{
    // Nothing is skipped during the fade or once the counting is over; the caller learns this from
    // false.
    if (!statisticsCounting(state))
        return false;
    statisticsShow(FindChild(kPlayerNameChild));
    const struct {
        const char* label;
        const char* number;
        int32_t value;
    } lines[] = {{"LevelScore", "LevelScoreNum", result.levelScore},
                 {"ResourcesScore", "ResourcesScoreNum", result.resourceScore},
                 {"TimeScore", "TimeScoreNum", result.medalScore},
                 {"TotalScore", "TotalScoreNum", result.total}};
    for (const auto& line : lines) {
        ShowLine(line.label, line.number);
        UIWnd* number = FindChild(line.number);
        if (!number)
            continue;
        // A loss shows zeros, as the counting does. A value of -1 leaves the number's text as it
        // is.
        if (!result.won)
            number->SetTextF("%d", 0);
        else if (line.value != -1)
            number->SetTextF("%d", line.value);
    }
    for (int i = 0; i < starCount && i < 3; ++i) {
        sStatisticsStar& star = stars[i];
        // Stars already at rest are left alone; those waiting, flying or shaking are put in place.
        if (star.state == StarState::Done)
            continue;
        LaunchStar(i, kStatisticsSkipStepMs);
        // A 25 ms flight updated by 25 ms ends at once, and false keeps the landing silent.
        star.Update(kStatisticsSkipStepMs, false);
        // Goes straight to Done, so there is no hold and no shake. Both effects are then stopped,
        // because the launch started the trail and the landing the hit.
        star.state = StarState::Done;
        for (FxManager::cSimplePyro* effect : {star.trail, star.hit})
            if (effect)
                effect->Stop(false);
    }
    state = StatisticsState::Finished;
    return true;
}

// ---- Drawing ------------------------------------------------------------------------------------

int UILevelStatistics::Draw()
{
    if (IsHidden())
        return 0;
    // The window is drawn first, so the stars lie on top of it.
    UIWnd::Draw();
    const uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    const uint32_t noSpecular[4] = {};
    for (sStatisticsStar& star : stars) {
        if (!star.sprite || star.state == StarState::Waiting)
            continue;
        // Drawn before the sprite, so the effects lie beneath the star.
        for (FxManager::cSimplePyro* effect : {star.trail, star.hit})
            if (effect)
                effect->Render();
        float cx = std::round(star.x.current), cy = std::round(star.y.current);
        if (star.state == StarState::Landed) {
            // A draw of 0.73 gives 7 - 5, a shift of 2 pixels. New draws are made for each frame,
            // which makes the star tremble.
            cx += std::round(Random::getf(1.0f, true) * 10.0f) - kStarShake;
            cy += std::round(Random::getf(1.0f, true) * 10.0f) - kStarShake;
        }
        const float w = static_cast<float>(star.sprite->GetWidth());
        const float h = static_cast<float>(star.sprite->GetHeight());
        // Half the size, scaled: a sprite 64 wide at scale 3 reaches 96 pixels to either side of
        // its centre.
        const float hw = std::round(w / 2.0f * star.scale.current);
        const float hh = std::round(h / 2.0f * star.scale.current);
        const float c = std::cos(star.angle.current), s = std::sin(star.angle.current);
        const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        gPointF quad[4];
        for (int i = 0; i < 4; ++i) {
            const float a = corners[i][0], b = corners[i][1];
            // Turns the corner about the star's centre. At angle 0 the cosine is 1 and the sine 0,
            // which leaves the plain upright rectangle.
            quad[i] = {cx + a * c + b * s, cy + b * c - a * s};
        }
        // In the same corner order as the quad, from the top left; another order would flip or
        // twist the picture.
        const gPointF source[4] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
        grDrawSpriteFrame(sRenderState(4, 4, 1, GR_BLEND_ALPHA), quad, star.sprite, source, white,
                          noSpecular, 0);
    }
    return 0;
}

// ---- Input --------------------------------------------------------------------------------------

int UILevelStatistics::OnPress(int code, int point)
{
    if (IsHidden())
        return 0;
    UIWnd* ok = FindChild(kOkChild);
    // Tested before Skip, so a single Enter cannot both end the counting and close the window: the
    // first skips, the next presses OK.
    if (code == kStatisticsKeyEnter && state == StatisticsState::Skipped && ok && !ok->IsHidden()) {
        ok->SetState(UI_STATE_PRESS);
        OnCommand(ok);
        return 0;
    }
    if (Skip())
        state = StatisticsState::Skipped;
    return UIWnd::OnPress(code, point);
}

int UILevelStatistics::OnRelease(int code, int point)
{
    if (IsHidden())
        return 0;
    return UIWnd::OnRelease(code, point);
}

int UILevelStatistics::OnMouseMove(int buttons, int point)
{
    if (IsHidden())
        return 0;
    const int px = uiPointX(point), py = uiPointY(point);
    bool focused = false;
    for (const char* name : {kOkChild, kRestartChild}) {
        UIWnd* button = FindChild(name);
        if (!button)
            continue;
        // OK is asked first, and once a button has taken the focus the other is not tested.
        if (!focused && button->HitTest(px, py)) {
            SetFocus(statisticsChildIndex(this, button), 1);
            focused = true;
        } else if (button->GetState() == UI_STATE_PRESS || button->GetState() == UI_STATE_ACTIVE) {
            // The button without the pointer loses its pressed or highlighted look.
            button->SetState(UI_STATE_NORMAL);
        }
    }
    if (!focused)
        m_focus = -1;
    if (UIWnd* child = GetFocusedChild()) {
        if (!child->HitTest(px, py) && child->GetState() == UI_STATE_PRESS)
            child->SetState(UI_STATE_ACTIVE);
        child->OnMouseMove(buttons, point);
    }
    return UIWnd::OnMouseMove(buttons, point);
}

int UILevelStatistics::OnCommand(UIWnd* sender)
{
    // Commands during the fade are dropped, so the window cannot be closed before it has appeared.
    if (IsHidden() || state == StatisticsState::Fading)
        return 0;
    const bool restart = statisticsIs(sender, kRestartChild);
    const bool ok = statisticsIs(sender, kOkChild);
    // Restart closes the window even in the middle of the counting, while OK waits for its end. An
    // early OK goes to the base instead.
    if (restart ||
        (ok && (state == StatisticsState::Finished || state == StatisticsState::Skipped)))
        return Close(sender);
    return UIWnd::OnCommand(sender);
}

int UILevelStatistics::Close(UIWnd* button)
{
    pressedButton = button;
    state = StatisticsState::Closed;
    for (const char* name : {"Effect", "FireWork"})
        statisticsTrigger(this, name, 0, 1, 0);
    // The pressed look, which Enter sets by hand, is cleared so that it is not there when the
    // window is next laid out.
    for (const char* name : {kOkChild, kRestartChild})
        if (UIWnd* child = FindChild(name))
            child->SetState(UI_STATE_NORMAL);
    if (m_parent) {
        // Hidden before the parent is told, so the parent's handling finds the window already
        // gone. The parent knows the choice by the button's name. Without a parent the window
        // stays visible in the Closed state.
        SetHidden(true);
        m_parent->OnCommand(pressedButton);
    }
    return 1;
}

} // namespace Interface
