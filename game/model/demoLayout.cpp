// Transitional demo window tree (see demoLayout.h): to be replaced by the game's screens.
#include "game/model/demoLayout.h"

#include "core/ui/UIBoxLayout.h"
#include "core/ui/UIMenuWithFade.h"
#include "core/ui/UITableLayout.h"
#include "core/ui/cWndManager.h"
#include "core/ui/uiLoader.h"
#include "core/ui/uiScreenSwitch.h"
#include "engine/base/gString.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/config/locText.h"
#include "engine/fonts/font.h"
#include "engine/graphics/grDraw.h"
#include "engine/ui/UIEditIE.h"
#include "engine/ui/UIProgress.h"
#include "engine/ui/UIProgress2.h"
#include "engine/ui/UIWnd.h"
#include "engine/ui/UIWndSprite.h"
#include "engine/ui/uiApi.h"
#include "engine/ui/uiFactory.h"
#include "engine/ui/uiKeys.h"
#include "game/fx/cFireWorks.h"
#include "game/model/demoBarn.h"
#include "game/model/demoScreen.h"
#include "game/model/demoWidgets.h"
#include "game/model/gameMain.h"
#include "platform/os/osKeys.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr int kMaxChildren = 64;
constexpr int kMaxDepth = 8; // a layout naming itself as its own child stops here
constexpr int kSectionListBytes = 8192;
constexpr int kKeyTab = OS_VK_TAB;

// Fill colours of the states ignore, normal, active, press.
constexpr uint32_t kStateFill[4] = {0xC0505050u, 0xC0305A8Cu, 0xE05A8CD2u, 0xE01E3C64u};
// Colours a clicked box takes in turn.
constexpr uint32_t kClickColours[] = {0xE0C8643Cu, 0xE03CA050u, 0xE0B4A03Cu, 0xE08C50B4u};

// A rectangle filled by its state (or by the colour a click gave it) with its children on top;
// pressed and released as a sprite window is (the click goes up to the screen).
class cDemoBox : public UIWndSprite {
public:
    explicit cDemoBox(bool filled) : m_filled(filled) {}

    int Draw() override
    {
        if (IsHidden())
            return 0;
        const bool pushed = PushEffectTransform();
        if (m_filled)
            grFillRect(m_x, m_y, m_x + m_xs, m_y + m_ys,
                       m_color != 0xFFFFFFFFu ? m_color : kStateFill[m_state & 3]);
        DrawBounds();
        int result = 0;
        for (int i = GetChildCount() - 1; i >= 0 && !result; --i)
            result = ChildAt(i)->Draw() ? 1 : 0;
        PopEffectTransform(pushed);
        return result;
    }

    // Layout-edit mode nudges the boxes, never the screen itself.
    int OnRelease(int code, int point) override
    {
        if (uiEditMode && !m_filled && !IsHidden() && !IsEffectGateClosed())
            return UIWnd::OnRelease(code, point) ? 1 : 0;
        return UIWndSprite::OnRelease(code, point);
    }

    const char* GetTypeName() override { return UIWnd::GetTypeName(); } // not an engine widget

private:
    bool m_filled;
};

// A window whose children are windows of the tree (a plain box or sprite), not the items of
// a widget (a switch's choices, a bar's pieces), which the widget itself focuses.
bool IsContainer(UIWnd* window)
{
    const char* type = window->GetTypeName();
    return std::strcmp(type, "sprite") == 0 || std::strcmp(type, "not specified") == 0;
}

// Focus follows the mouse down the tree: each container focuses its child under the point.
void TrackDown(UIWnd* window, int point, int depth)
{
    window->TrackMouse(point);
    if (UIWnd* focused = window->GetFocusedChild();
        focused && depth < kMaxDepth && IsContainer(focused))
        TrackDown(focused, point, depth + 1);
}

// The first window of that name in the tree below window, depth first.
UIWnd* FindDeep(UIWnd* window, const char* name, int depth = 0)
{
    if (UIWnd* child = window->FindChild(name))
        return child;
    for (int i = 0; i < window->GetChildCount() && depth < kMaxDepth; ++i)
        if (UIWnd* found = FindDeep(window->ChildAt(i), name, depth + 1))
            return found;
    return nullptr;
}

// A widget's text in UTF-8.
std::string TextOf(UIWnd* window)
{
    char buffer[256];
    window->GetTextUtf8(buffer, sizeof(buffer));
    return buffer;
}

void LoadChildren(UIWnd* parent, const char* file, const char* section, int depth);
UIWnd* CreateChild(UIWnd* parent, const char* file, const char* section, int depth);

// A child without a type: a demo box, given the keys every child of a game layout shares.
UIWnd* CreateDemoBox(UIWnd* parent, const char* file, const char* section)
{
    UIWnd* child = new cDemoBox(true);
    child->Load(file, section);
    child->m_state = static_cast<int8_t>(iniGetInt(file, section, "stage", 0));
    const int select = iniGetInt(file, section, "select", 0);
    child->m_flags =
        static_cast<uint8_t>((child->m_flags & ~UI_FLAG_SELECT_MASK) | ((select * 2) & 6));
    child->SetHidden(iniGetInt(file, section, "isIgnore", 0) != 0);
    parent->AddChild(child);
    const gString font(iniGetString(file, section, "font", ""));
    if (!font.IsEmpty()) {
        fontRelease(child->m_font);
        child->m_font = fontLoad(font, nullptr, nullptr);
    }
    child->MoveBy(parent->m_x, parent->m_y);
    return child;
}

bool IsLayoutContainer(UIWnd* window)
{
    return dynamic_cast<Core::UIBoxLayout*>(window) || dynamic_cast<Core::UITableLayout*>(window);
}

// The windows a container names: children of the container's parent, listed in the container.
void LoadListed(UIWnd* container, const char* file, const char* section, int depth)
{
    UIWnd* const owner = container->GetParent();
    if (!owner || depth >= kMaxDepth)
        return;
    for (int i = 0; i < kMaxChildren; ++i) {
        char key[16];
        strPrintf(key, sizeof(key), "child%d", i);
        const gString name(iniGetString(file, section, key, ""));
        if (name.IsEmpty())
            break;
        if (UIWnd* window = CreateChild(owner, file, name, depth))
            container->AddChild(window);
    }
}

UIWnd* CreateChild(UIWnd* parent, const char* file, const char* section, int depth)
{
    const gString type(iniGetString(file, section, "type", ""));
    UIWnd* const child = type.IsEmpty() ? CreateDemoBox(parent, file, section)
                                        : uiCreateChildFromIni(parent, file, section, true);
    if (!child)
        return nullptr;
    child->SetValue(iniGetFloat(file, section, "value", 0.0f)); // the demo's own key
    if (IsLayoutContainer(child))
        LoadListed(child, file, section, depth + 1);
    else
        LoadChildren(child, file, section, depth + 1);
    return child;
}

void LoadChildren(UIWnd* parent, const char* file, const char* section, int depth)
{
    if (depth >= kMaxDepth)
        return;
    for (int i = 0; i < kMaxChildren; ++i) {
        char key[16];
        strPrintf(key, sizeof(key), "child%d", i);
        const gString name(iniGetString(file, section, key, ""));
        if (name.IsEmpty())
            break;
        CreateChild(parent, file, name, depth);
    }
}

bool HasSection(const char* file, const char* section)
{
    char names[kSectionListBytes] = {};
    iniListSections(file, names, sizeof(names));
    for (const char* name = names; *name; name += std::strlen(name) + 1)
        if (strCompareNoCase(name, section) == 0)
            return true;
    return false;
}

} // namespace

cDemoScreen::cDemoScreen(bool drawSprites) : m_drawSprites(drawSprites) {}

int cDemoScreen::Update(int ms)
{
    if (FxManager::gFireWorks) // transitional: the game model updates the show
        FxManager::gFireWorks->Update(static_cast<float>(ms) / 1000.0f);
    return Core::UIMenuWithFade::Update(ms);
}

int cDemoScreen::Draw()
{
    if (IsHidden())
        return 0;
    if (m_drawSprites) {
        // The sprites are placed for 1024 pixels: they move with the screen.
        sRenderMatrix shift = rdMatrixIdentity();
        shift.m[3][0] = static_cast<float>(m_x);
        shift.m[3][1] = static_cast<float>(m_y);
        grPushMatrix();
        grMultTransform(shift);
        demoScreenDraw(gameGetClock());
        grPopMatrix();
    }
    const int result = Core::UIMenuWithFade::Draw();
    if (FxManager::gFireWorks) // transitional: the game view draws the show
        FxManager::gFireWorks->Render();
    return result;
}

int cDemoScreen::OnMouseMove(int buttons, int point)
{
    if (IsHidden())
        return 0;
    if (IsEffectGateClosed())
        return 1;
    TrackDown(this, point, 0);
    return UIWnd::OnMouseMove(buttons, point);
}

int cDemoScreen::OnPress(int code, int point)
{
    if (m_drawSprites && code == UI_MOUSE_LEFT && !uiEditMode && !IsHidden() &&
        !IsEffectGateClosed() && demoBarnClick((point & 0xFFFF) - m_x, (point >> 16) - m_y))
        return 1;
    if (code == kKeyTab && !uiEditMode && !IsHidden() && !IsEffectGateClosed()) {
        if (UIWnd* container = GetFocusedChild())
            container->SetFocus(container->GetFocus() + 1, 1);
        return 1;
    }
    return Core::UIMenuWithFade::OnPress(code, point);
}

int cDemoScreen::OnCommand(UIWnd* sender)
{
    if (sender && strCompareNoCase(sender->GetName(), "Fade") == 0)
        return Core::UIMenuWithFade::OnCommand(sender);
    if (!sender || sender == this)
        return 0;
    if (strCompareNoCase(sender->GetName(), "OpenWidgets") == 0) {
        CloseTo(demoWidgetsCreate);
        return 1;
    }
    if (strCompareNoCase(sender->GetName(), "Fireworks") == 0) {
        if (FxManager::gFireWorks)
            FxManager::gFireWorks->Start();
        return 1;
    }
    if (dynamic_cast<UIProgress*>(sender) || dynamic_cast<UIProgress2*>(sender)) {
        ReportValue(sender);
    } else if (dynamic_cast<UISwitchBase*>(sender)) {
        if (UIWnd* item = sender->GetFocusedChild())
            Report(sender, TextOf(item));
    } else if (dynamic_cast<UIEditIE*>(sender)) {
        Report(sender, "\"" + TextOf(sender) + "\"");
    } else if (!dynamic_cast<UISwitchBase*>(sender->GetParent())) { // not a selector's arrow
        sender->m_color =
            kClickColours[m_clicks++ % (sizeof(kClickColours) / sizeof(*kClickColours))];
        Report(sender, TextOf(sender) + " " + locGetTextUtf8("#DEMO_CLICKED", "clicked"));
    }
    return 1;
}

int cDemoScreen::OnNotify(UIWnd* sender, int code)
{
    (void)code;
    if (sender && sender != this)
        ReportValue(sender);
    return 1;
}

void cDemoScreen::OnClosed()
{
    if (m_next)
        uiSwitchScreen(m_next(), false);
}

void cDemoScreen::CloseTo(UIWnd* (*make)())
{
    if (m_next)
        return; // closing already
    m_next = make;
    Close();
}

void cDemoScreen::ReportValue(UIWnd* sender)
{
    Report(sender, std::to_string(std::lround(sender->GetValue() * 100.0f)) + "%");
}

void cDemoScreen::Report(UIWnd* sender, const std::string& detail)
{
    if (UIWnd* status = demoLayoutFind(this, "Status"))
        status->SetTextUtf8((std::string(sender->GetName()) + ": " + detail).c_str());
}

UIWnd* demoLayoutFind(UIWnd* window, const char* name)
{
    return FindDeep(window, name);
}

void demoLayoutLoadChildren(UIWnd* parent, const char* file, const char* section)
{
    LoadChildren(parent, file, section, 0);
}

UIWnd* demoLayoutBuild(cDemoScreen* screen, const char* file, const char* section)
{
    const char* const top = section ? section : "Main";
    if (!HasSection(file, top)) {
        delete screen;
        return nullptr;
    }
    screen->Load(file, top);
    LoadChildren(screen, file, top, 0);
    screen->ShiftToScreen();
    if (Core::gWndManager)
        Core::gWndManager->AddWindow(screen, file, 1, 0);
    return screen;
}

UIWnd* demoLayoutCreate(const char* file)
{
    return demoLayoutBuild(new cDemoScreen(true), file ? file : kDemoLayoutFile);
}
