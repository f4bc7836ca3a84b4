// The level's windows that open again (the pause menu, the collection menu, the statistics and
// the lose screen: each one window of the run's interface, hidden and shown again) draw each of
// their buttons as the pointer finds it when they open: the button pressed to close them last
// time is not drawn lit any more, and the one under the pointer is. A window took no moves
// while hidden, so its buttons used to keep their look from when it closed until the pointer
// moved again (level 1: Esc, Continue, point at the mine, Esc: Continue drawn lit).
#include "viewTestKit.h"

#include "game/interface/UILevelStatistics.h"
#include "game/interface/cGameCursor.h"

#include <functional>
#include <ostream>

namespace {

struct sReopenCase {
    const char* what;
    const char* window; // the interface's child
    const char* closer; // the button pressed to close it
    std::function<void(Game::cGameView&)> open;
    bool nextLevel; // opens once a level: the level is played again between
};

void PrintTo(const sReopenCase& c, std::ostream* out)
{
    *out << c.what;
}

void showResult(Game::cGameView& view, bool won)
{
    gGameModel->result.won = won;
    gGameModel->result.stars = won ? 2 : 0;
    view.ShowResult();
}

class ViewReopenedButtons : public ViewLevelTest,
                            public ::testing::WithParamInterface<sReopenCase> {
protected:
    void TearDown() override
    {
        rdCaptureTexels() = false;
        rdCapturedDraws().clear();
        ViewLevelTest::TearDown();
    }
    // The pointer moved to the point as the input callback moves it: the game cursor, then the
    // view.
    void PointAt(int x, int y)
    {
        gGameCursor->x = static_cast<int16_t>(x);
        gGameCursor->y = static_cast<int16_t>(y);
        view->OnMouseMove(0, ViewPoint(x, y));
    }
    void PointAt(const UIWnd* button)
    {
        PointAt(button->m_x + button->m_xs / 2, button->m_y + button->m_ys / 2);
    }
    void Click(const UIWnd* button)
    {
        PointAt(button);
        const int point = ViewPoint(gGameCursor->x, gGameCursor->y);
        view->OnPress(1, point);
        view->OnRelease(1, point);
    }
    // The textures, places and colours one drawing of the window alone puts on the screen.
    static std::vector<uint8_t> Look(UIWnd* window)
    {
        rdCaptureTexels() = true;
        rdCapturedDraws().clear();
        if (grBeginScene()) {
            window->Draw();
            grEndScene();
        }
        std::vector<uint8_t> look;
        for (const sCapturedDraw& draw : rdCapturedDraws()) {
            look.insert(look.end(), draw.texels.begin(), draw.texels.end());
            for (const sCapturedVertex& v : draw.vertices) {
                const float values[] = {v.x, v.y, v.u, v.v};
                const auto* bytes = reinterpret_cast<const uint8_t*>(values);
                look.insert(look.end(), bytes, bytes + sizeof(values));
                for (int shift = 0; shift < 32; shift += 8)
                    look.push_back(static_cast<uint8_t>(v.diffuse >> shift));
            }
        }
        rdCapturedDraws().clear();
        rdCaptureTexels() = false;
        return look;
    }
    // The button's look in a state, the state it stands in kept.
    static std::vector<uint8_t> LookIn(UIWnd* button, int state)
    {
        const int8_t kept = button->m_state;
        button->m_state = static_cast<int8_t>(state);
        std::vector<uint8_t> look = Look(button);
        button->m_state = kept;
        return look;
    }
    // The buttons of the window that light up under the pointer.
    static std::vector<UIWnd*> Buttons(UIWnd* window)
    {
        std::vector<UIWnd*> buttons;
        for (int i = 0; UIWnd* child = window->ChildAt(i); ++i)
            if (child->GetState() != UI_STATE_IGNORE && !child->IsHidden() &&
                LookIn(child, UI_STATE_NORMAL) != LookIn(child, UI_STATE_ACTIVE))
                buttons.push_back(child);
        return buttons;
    }
    // Opens the window, steps until its buttons take the pointer (a pressed closer hides it).
    UIWnd* Open(const sReopenCase& c)
    {
        c.open(*view);
        view->Update(25);
        UIWnd* window = gInterface->FindChild(c.window);
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(window && !window->IsHidden()) << "not opened";
        for (int i = 0; i < 80; ++i)
            view->Update(25);
        return window;
    }
};

TEST_P(ViewReopenedButtons, EachButtonIsDrawnAsThePointerFindsItWhenTheWindowOpens)
{
    const sReopenCase& c = GetParam();
    TipsOff();
    LoadReady();
    UIWnd* window = Open(c);
    ASSERT_NE(window, nullptr);
    UIWnd* closer = window->FindChild(c.closer);
    ASSERT_NE(closer, nullptr);
    const std::vector<UIWnd*> buttons = Buttons(window);
    ASSERT_FALSE(buttons.empty()) << "no button that lights";
    UIWnd* other = nullptr; // a button the pointer stands on as it opens again
    for (UIWnd* button : buttons)
        if (button != closer && !other)
            other = button;
    Click(closer);
    ASSERT_TRUE(StepUntil([&] { return window->IsHidden(); }, 200)) << "the closer did not close";

    for (const bool onAnother : {false, true}) {
        SCOPED_TRACE(onAnother ? "opened under another button"
                               : "opened with the pointer on the mine");
        if (c.nextLevel) {
            Leave();
            TipsOff();
            LoadReady();
        }
        Map::cObject* mine = Object("OreMine1");
        ASSERT_NE(mine, nullptr);
        const int point = GamePointOf(mine);
        PointAt(point & 0xFFFF, point >> 16);
        if (onAnother && other)
            PointAt(other);
        window = Open(c);
        for (UIWnd* button : Buttons(window)) {
            SCOPED_TRACE(button->GetName());
            const bool under = button->HitTest(gGameCursor->x, gGameCursor->y);
            EXPECT_TRUE(Look(button) == LookIn(button, under ? UI_STATE_ACTIVE : UI_STATE_NORMAL))
                << (under ? "drawn unlit under the pointer" : "drawn lit away from the pointer");
        }
        if (!onAnother) {
            Click(window->FindChild(c.closer));
            ASSERT_TRUE(StepUntil([&] { return window->IsHidden(); }, 200));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ViewReopenedButtons,
    ::testing::Values(sReopenCase{"the pause menu (Escape)", "GameMenu", "Continue",
                                  [](Game::cGameView& view) { view.OnPress(27, 0); }, false},
                      sReopenCase{"the collection menu", "CollectionMenu", "Continue",
                                  [](Game::cGameView& view) { view.OpenCollectionMenu(0); }, false},
                      sReopenCase{"the statistics", Interface::UILevelStatistics::kName,
                                  Interface::UILevelStatistics::kOkChild,
                                  [](Game::cGameView& view) { showResult(view, true); }, true},
                      sReopenCase{"the lose screen", "LoseScreen",
                                  Interface::UILevelStatistics::kOkChild,
                                  [](Game::cGameView& view) { showResult(view, false); }, true}));

} // namespace
