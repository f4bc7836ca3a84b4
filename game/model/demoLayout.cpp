// Transitional demo window tree (see demoLayout.h): to be replaced by the game's screens.
#include "game/model/demoLayout.h"

#include "engine/base/gString.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"
#include "engine/graphics/grDraw.h"
#include "engine/ui/UIWnd.h"
#include "engine/ui/uiApi.h"
#include "engine/ui/uiFactory.h"

#include <cstring>

namespace {

constexpr int kMaxChildren = 10;
constexpr int kMaxDepth = 8; // a layout naming itself as its own child stops here
constexpr int kSectionListBytes = 8192;
constexpr int kKeyEnter = 13;
constexpr int kMouseLeft = 1;

// Fill colours of the states ignore, normal, active, press.
constexpr uint32_t kStateFill[4] = {0xC0505050u, 0xC0305A8Cu, 0xE05A8CD2u, 0xE01E3C64u};
// Colours a clicked box takes in turn.
constexpr uint32_t kClickColours[] = {0xE0C8643Cu, 0xE03CA050u, 0xE0B4A03Cu, 0xE08C50B4u};

// A rectangle filled by its state (or by the colour a click gave it) with its children on top;
// pressed and released like a button (the click goes up to the screen).
class cDemoBox : public UIWnd {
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

    int OnPress(int code, int point) override
    {
        if (uiEditMode || IsHidden())
            return 0;
        if (IsEffectGateClosed())
            return 1;
        if (m_state == UI_STATE_IGNORE)
            return 0;
        if (UIWnd::OnPress(code, point))
            return 1;
        if (m_state == UI_STATE_ACTIVE &&
            (code == kKeyEnter || (code == kMouseLeft && Inside(point)))) {
            SetState(UI_STATE_PRESS);
            return 1;
        }
        return 0;
    }

    int OnRelease(int code, int point) override
    {
        if (IsHidden())
            return 0;
        if (IsEffectGateClosed())
            return 1;
        if (uiEditMode) {
            if (UIWnd::OnRelease(code, point))
                return 1;
            return m_filled ? uiEditNudge(this, code, point) : 0;
        }
        if (m_state == UI_STATE_IGNORE)
            return 0;
        if (UIWnd::OnRelease(code, point))
            return 1;
        if (m_state != UI_STATE_PRESS)
            return 0;
        SetState(UI_STATE_ACTIVE);
        if (code == kKeyEnter || (code == kMouseLeft && Inside(point)))
            return OnCommand(this);
        return 0;
    }

private:
    bool Inside(int point) { return HitTest(uiPointX(point), uiPointY(point)); }

    bool m_filled;
};

// Focus follows the mouse down the tree: each window focuses its child under the point.
void TrackDown(UIWnd* window, int point, int depth)
{
    window->TrackMouse(point);
    if (UIWnd* focused = window->GetFocusedChild(); focused && depth < kMaxDepth)
        TrackDown(focused, point, depth + 1);
}

// The screen: the mouse picks the focus through the tree; a clicked window takes the next
// click colour.
class cDemoScreen : public cDemoBox {
public:
    cDemoScreen() : cDemoBox(false) {}

    int OnMouseMove(int buttons, int point) override
    {
        if (IsHidden())
            return 0;
        if (IsEffectGateClosed())
            return 1;
        TrackDown(this, point, 0);
        return UIWnd::OnMouseMove(buttons, point);
    }

    int OnCommand(UIWnd* sender) override
    {
        if (!sender || sender == this)
            return 0;
        sender->m_color =
            kClickColours[m_clicks++ % (sizeof(kClickColours) / sizeof(*kClickColours))];
        return 1;
    }

private:
    unsigned m_clicks = 0;
};

void LoadChildren(UIWnd* parent, const char* file, const char* section, int depth);

// A child as the game's layouts make one: the widget's own keys, the shared keys, attached,
// then moved by the parent's position.
void CreateChild(UIWnd* parent, const char* file, const char* section, int depth)
{
    const gString type(iniGetString(file, section, "type", ""));
    UIWnd* child = uiCreateWidget(type);
    if (!child)
        child = new cDemoBox(true);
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
    LoadChildren(child, file, section, depth + 1);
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

UIWnd* demoLayoutOpen(UIWnd* parent, const char* file)
{
    if (!file)
        file = kDemoLayoutFile;
    if (!parent || !HasSection(file, "Main"))
        return nullptr;
    auto* screen = new cDemoScreen();
    screen->Load(file, "Main");
    parent->AddChild(screen);
    LoadChildren(screen, file, "Main", 0);
    return screen;
}
