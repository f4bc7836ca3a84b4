// Transitional demo menu of the game widgets (see demoWidgets.h).
#include "game/model/demoWidgets.h"

#include "engine/base/strText.h"
#include "engine/ui/UIWnd.h"
#include "game/model/demoLayout.h"

namespace {

UIWnd* DemoWidgetsBack()
{
    return demoLayoutCreate();
}

class cDemoWidgetsScreen : public cDemoScreen {
public:
    cDemoWidgetsScreen() : cDemoScreen(false) {}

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
            CloseTo(DemoWidgetsBack);
            return 1;
        }
        if (strCompareNoCase(name, "Replay") == 0) {
            StartIntro();
            return 1;
        }
        if (strCompareNoCase(name, "Highlight") == 0) {
            if (UIWnd* frame = demoLayoutFind(this, "FrameBig"))
                frame->m_state = static_cast<int8_t>(
                    frame->GetState() == UI_STATE_IGNORE ? UI_STATE_ACTIVE : UI_STATE_IGNORE);
            return 1;
        }
        return cDemoScreen::OnCommand(sender);
    }
};

} // namespace

UIWnd* demoWidgetsCreate()
{
    auto* screen = new cDemoWidgetsScreen();
    if (!demoLayoutBuild(screen, kDemoWidgetsFile))
        return nullptr;
    screen->StartIntro();
    return screen;
}
