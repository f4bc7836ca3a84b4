// The layout loader and its docked form.
#include "core/ui/uiLoader.h"

#include "core/ui/uiGameFactory.h"
#include "engine/base/gString.h"
#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"
#include "engine/ui/UIWnd.h"

namespace {

// Steps 1 to 6 of the loader: create, load, shared keys, parent's font, attach, own font.
// The names are copied first: a caller may pass texts that live in the INI getters' slots.
UIWnd* LoaderBuildChild(UIWnd* parent, const gString& path, const gString& section)
{
    if (!parent)
        return nullptr;
    const gString type(iniGetString(path, section, "type", ""));
    UIWnd* const child = Core::CreateWidgetByType(type);
    if (!child)
        return nullptr;
    // Load runs before the shared keys, so these have the last word: without a "stage" key the
    // state becomes 0, whatever Load set.
    child->Load(path, section);

    child->m_state = static_cast<int8_t>(iniGetInt(path, section, "stage", 0));
    const int select = iniGetInt(path, section, "select", 0);
    // Only the selection bits change. With the mask 6, select 3 gives 6, while select 4 gives 8,
    // which is masked to 0.
    child->m_flags = static_cast<uint8_t>((child->m_flags & ~UI_FLAG_SELECT_MASK) |
                                          ((select * 2) & UI_FLAG_SELECT_MASK));
    child->SetHidden(iniGetInt(path, section, "isIgnore", 0) != 0);

    // A font set by Load is kept; otherwise the child takes its own reference to the parent's,
    // released like any other.
    if (!child->m_font)
        child->m_font = fontRetain(parent->m_font);
    parent->AddChild(child);

    // Read after AddChild, which can hand the child its parent's font and would replace one loaded
    // earlier.
    const gString font(iniGetString(path, section, "font", ""));
    if (!font.IsEmpty()) {
        CGraphFont* const previous = child->m_font;
        child->m_font = fontLoad(font, nullptr, nullptr);
        fontRelease(previous);
    }
    return child;
}

} // namespace

UIWnd* uiCreateChildFromIni(UIWnd* parent, const char* path, const char* section, bool move)
{
    UIWnd* const child = LoaderBuildChild(parent, gString(path), gString(section));
    // A child implies a parent, since LoaderBuildChild returns null without one.
    if (child && move)
        child->MoveBy(parent->m_x, parent->m_y);
    return child;
}

UIWnd* uiCreateDockedChildFromIni(UIWnd* parent, const char* pathName, const char* sectionName)
{
    const gString path(pathName), section(sectionName);
    UIWnd* const child = LoaderBuildChild(parent, path, section);
    if (!child)
        return nullptr;
    const int dockY = iniGetInt(path, section, "dockY", 0);
    // With parent y 100 and ys 50 the anchor is 125; dockY -1 gives 100, 1 gives 150, and other
    // values keep 125.
    int anchorY = parent->m_y + parent->m_ys / 2;
    if (dockY == -1)
        anchorY = parent->m_y;
    else if (dockY == 1)
        anchorY = parent->m_y + parent->m_ys;
    int anchorX = parent->m_x + parent->m_xs / 2;
    if (iniGetInt(path, section, "center_to_center_x", 0) != 0)
        anchorX -= child->m_xs / 2;
    // The anchor is added to the child's loaded position, which thus acts as an offset.
    child->MoveBy(anchorX, anchorY);
    return child;
}
