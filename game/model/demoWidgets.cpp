// Transitional demo menu of the game widgets (see demoWidgets.h).
#include "game/model/demoWidgets.h"

#include "core/ui/UIHint.h"
#include "core/ui/UINewAnimWnd.h"
#include "core/ui/UIScrollWnd.h"
#include "core/ui/UITypingText.h"
#include "engine/base/strText.h"
#include "engine/config/locText.h"
#include "engine/ui/UIWnd.h"
#include "engine/ui/uiApi.h"
#include "game/model/demoLayout.h"

#include <cstdlib>
#include <string>

namespace {

constexpr const char* kDemoWidgetsPages[2] = {"Main", "Page2"};

// The particle windows' buttons: the window and its Trigger (start; stop at once).
struct sDemoParticleButton {
    const char* button;
    const char* window;
    int start, now;
};
constexpr sDemoParticleButton kDemoParticleButtons[] = {
    {"FireStart", "FireWork", 1, 0},   {"FireStop", "FireWork", 0, 0},
    {"FireStopNow", "FireWork", 0, 1}, {"MapStart", "MapFire", 1, 0},
    {"MapStop", "MapFire", 0, 0},      {"MapStopNow", "MapFire", 0, 1},
};

UIWnd* DemoWidgetsBack()
{
    return demoLayoutCreate();
}

UIWnd* DemoWidgetsPage2();

class cDemoWidgetsScreen : public cDemoScreen {
public:
    explicit cDemoWidgetsScreen(int page) : cDemoScreen(false), m_page(page) {}

    // The intro animation plays from the start once the menu is built.
    void StartIntro()
    {
        if (UIWnd* intro = demoLayoutFind(this, "Intro")) {
            intro->SetHidden(false);
            intro->Restart();
        }
    }

    int OnCommand(UIWnd* sender) override
    {
        const char* name = sender ? sender->GetName() : "";
        if (strCompareNoCase(name, "Back") == 0) {
            CloseTo(m_page == 0 ? DemoWidgetsBack : demoWidgetsCreate);
            return 1;
        }
        if (strCompareNoCase(name, "Next") == 0) {
            CloseTo(DemoWidgetsPage2);
            return 1;
        }
        if (strCompareNoCase(name, "Replay") == 0) {
            StartIntro();
            return 1;
        }
        if (dynamic_cast<Core::UITypingText*>(sender)) {
            Report(sender, locGetTextUtf8("#DW_TYPED", "typed"));
            return 1;
        }
        if (strCompareNoCase(name, "Retype") == 0) {
            if (UIWnd* typing = demoLayoutFind(this, "Typing")) {
                typing->SetText(u"");
                typing->Restart();
            }
            return 1;
        }
        if (strCompareNoCase(name, "More") == 0) {
            RaiseNumber("IconFood", 7);
            RaiseNumber("IconGold", 1250);
            return 1;
        }
        if (strCompareNoCase(name, "Highlight") == 0) {
            if (UIWnd* frame = demoLayoutFind(this, "FrameBig"))
                frame->m_state = static_cast<int8_t>(
                    frame->GetState() == UI_STATE_IGNORE ? UI_STATE_ACTIVE : UI_STATE_IGNORE);
            return 1;
        }
        if (strCompareNoCase(name, "Full") == 0 || strCompareNoCase(name, "Return") == 0) {
            // Vanish (Full by its track, Lean fading out), or come back.
            const int kind = strCompareNoCase(name, "Full") == 0 ? 2 : 1;
            for (const char* button : {"Full", "Lean"})
                if (UIWnd* window = demoLayoutFind(this, button))
                    window->Trigger(kind, 0, 0);
        }
        // A particle window's button acts on it, then is reported as a click.
        for (const sDemoParticleButton& pb : kDemoParticleButtons)
            if (strCompareNoCase(name, pb.button) == 0)
                if (UIWnd* window = demoLayoutFind(this, pb.window))
                    window->Trigger(pb.start, pb.now, 0);
        if (strCompareNoCase(name, "Rows") == 0) { // scrolled: the bar follows
            if (UIWnd* bar = demoLayoutFind(this, "RowsBar"); bar && !m_barMoving)
                bar->SetValue(sender->GetValue());
            return 1;
        }
        if (dynamic_cast<Core::UIScrollWnd*>(sender))
            return 1; // the strip has nothing to report
        if (auto* shown = dynamic_cast<Core::UINewAnimWnd*>(sender)) {
            Report(sender, std::string(locGetTextUtf8("#DW_ACT_ENDED", "end of act")) + " " +
                               std::to_string(shown->GetAct()));
            return 1;
        }
        return cDemoScreen::OnCommand(sender);
    }

    // The bar moves the rows (which tell the screen, but the bar is not set back meanwhile);
    // its value goes to the status line as every value does.
    int OnNotify(UIWnd* sender, int code) override
    {
        if (sender && strCompareNoCase(sender->GetName(), "RowsBar") == 0)
            if (UIWnd* rows = demoLayoutFind(this, "Rows")) {
                m_barMoving = true;
                rows->SetValue(sender->GetValue());
                m_barMoving = false;
            }
        return cDemoScreen::OnNotify(sender, code);
    }

    // The hint shows while its button is under the mouse and fades when the mouse leaves.
    int OnMouseMove(int buttons, int point) override
    {
        const int answer = cDemoScreen::OnMouseMove(buttons, point);
        // The glowing buttons' group hears every move, so that leaving it leaves both normal.
        UIWnd* group = demoLayoutFind(this, "GlowGroup");
        if (group && group != GetFocusedChild())
            group->OnMouseMove(buttons, point);
        UIWnd* button = demoLayoutFind(this, "HintButton");
        auto* hint = dynamic_cast<Core::UIHint*>(demoLayoutFind(this, "Hint"));
        if (button && hint) {
            const bool over = !button->IsHidden() && button->HitTest(uiPointX(point), uiPointY(point));
            if (over && hint->m_phase == Core::HINT_HIDDEN)
                hint->Show(locGetText("#DW_HINT", u""));
            else if (!over && (hint->m_phase == Core::HINT_FADING_IN || hint->m_phase == Core::HINT_SHOWN))
                hint->Hide();
        }
        return answer;
    }

private:
    int m_page;               // 0 the first page, 1 the second
    bool m_barMoving = false; // the rows scroll because the bar moved

    // The icon's number grows by step; the icon then fits its window to it.
    void RaiseNumber(const char* icon, int step)
    {
        UIWnd* window = demoLayoutFind(this, icon);
        if (!window)
            return;
        char text[32];
        window->GetTextUtf8(text, sizeof(text));
        window->SetTextF("%d", std::atoi(text) + step);
        window->Trigger(0, 0, 0);
    }
};

} // namespace

UIWnd* demoWidgetsCreate()
{
    auto* screen = new cDemoWidgetsScreen(0);
    if (!demoLayoutBuild(screen, kDemoWidgetsFile, kDemoWidgetsPages[0]))
        return nullptr;
    screen->StartIntro();
    if (UIWnd* typing = demoLayoutFind(screen, "Typing"))
        typing->Restart();
    return screen;
}

namespace {

UIWnd* DemoWidgetsPage2()
{
    auto* screen = new cDemoWidgetsScreen(1);
    if (!demoLayoutBuild(screen, kDemoWidgetsFile, kDemoWidgetsPages[1]))
        return nullptr;
    if (UIWnd* status = demoLayoutFind(screen, "Status"))
        status->SetText(locGetText("#DW_STATUS2", u""));
    for (const char* effect : {"FireWork", "MapFire"})
        if (UIWnd* window = demoLayoutFind(screen, effect))
            window->Trigger(1, 0, 0);
    return screen;
}

} // namespace
