// Core::cWndManager: the layout editor.
#include "core/ui/cWndManager.h"

#include "core/ui/uiTree.h"
#include "core/util/gameScreen.h"
#include "engine/app/appDebugText.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDraw.h"
#include "engine/ui/UIWndSprite.h"
#include "engine/ui/uiApi.h"

#include <algorithm>
#include <cstdlib>

namespace Core {

// Lets a developer pick windows and their children with the keyboard, shift or resize them, and
// write the result to their layout files. Each entry ties a window to its file and holds the
// selected child and the marked ones, as child indices. OnPress takes the current entry and goes
// to Navigate while the manager is shown, or to Edit while it is hidden and the windows themselves
// can be seen. The editing mode set by a held key lasts until OnRelease sees that key. Entries are
// owned, windows are not, so a window has to be removed here before it is destroyed.
cWndManager* gWndManager = nullptr;

namespace {

enum : int {
    kEditMouseLeft = 1,
    kEditKeyTab = 9,
    kEditKeyEnter = 13,
    kEditKeyShift = 16,
    kEditKeySpace = 32,
    kEditKeyLeft = 37,
    kEditKeyUp = 38,
    kEditKeyRight = 39,
    kEditKeyDown = 40,
    kEditKeyZero = 48,
    kEditKeyA = 65,
    kEditKeyS = 83,
    kEditKeyX = 88,
    kEditKeyY = 89,
    kEditKeyZ = 90,
};

constexpr uint32_t kEditWhite = 0xFFFFFFFFu;
constexpr uint32_t kEditMarked = 0xFFFF0000u;
constexpr uint32_t kEditBack = 0xFF000000u;
constexpr int kEditRow = 30;
constexpr int kEditColumn = 100;
constexpr int kEditColumnBottom = 700;
constexpr int kEditBoxWidth = 80;

// Relies on the four arrow codes being consecutive, 37 to 40.
bool IsArrowKey(int code)
{
    return code >= kEditKeyLeft && code <= kEditKeyDown;
}

// The name doubles as the section in the layout file, so a child without one can be neither marked
// nor saved.
bool HasName(UIWnd* window)
{
    return window && window->GetName()[0] != 0;
}

} // namespace

cWndManager::~cWndManager()
{
    for (sWndManagerEntry* entry : m_entries)
        delete entry;
    m_entries.clear();
}

void cWndManager::Load(const char* file, const char* section)
{
    UIWnd::LoadFromIni(file, section, false);
}

void cWndManager::AddWindow(UIWnd* window, const char* path, int relativeToWindow,
                            int relativeToCentre)
{
    auto* entry = new sWndManagerEntry();
    entry->window = window;
    // An entry with an empty path can still be edited on screen, but SaveLayout writes nothing for
    // it.
    if (path && path[0])
        strCopyN(entry->path, path, sizeof(entry->path));
    entry->relativeToWindow = relativeToWindow;
    entry->relativeToCentre = relativeToCentre;
    m_entries.push_back(entry);
    // The first window added becomes the current one; later ones leave the choice alone.
    if (m_current < 0)
        m_current = 0;
}

void cWndManager::RemoveWindow(UIWnd* window)
{
    if (!window)
        return;
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [window](sWndManagerEntry* e) { return e->window == window; });
    if (it == m_entries.end())
        return;
    const int index = static_cast<int>(it - m_entries.begin());
    delete *it;
    m_entries.erase(it);
    // Keeps the same entry current when an earlier one goes: with index 2 current, removing index
    // 0 makes it 1. Removing the current entry itself selects the one before it.
    if (m_current >= index)
        --m_current;
}

sWndManagerEntry* cWndManager::Current()
{
    // The index is -1 while there is nothing to select, so callers have to handle a null answer.
    if (m_current < 0 || m_current >= static_cast<int>(m_entries.size()))
        return nullptr;
    sWndManagerEntry* entry = m_entries[static_cast<size_t>(m_current)];
    return entry->window ? entry : nullptr;
}

// The window's children may have changed since the indices were taken.
void cWndManager::DropStaleMarks(sWndManagerEntry& entry)
{
    const int count = entry.window->GetChildCount();
    std::erase_if(entry.marks, [count](int32_t mark) { return mark < 0 || mark >= count; });
    // A selection of 5 with 3 children left becomes 2. Without children it becomes 0, which is no
    // valid child, so users of it still compare with the count. The value -1, meaning no child
    // level, passes unchanged.
    if (entry.selected >= count)
        entry.selected = count > 0 ? count - 1 : 0;
}

bool cWndManager::IsMarked(const sWndManagerEntry& entry, int child) const
{
    return std::find(entry.marks.begin(), entry.marks.end(), child) != entry.marks.end();
}

int cWndManager::OnPress(int code, int point)
{
    if (sWndManagerEntry* entry = Current()) {
        // Has to come before both handlers: Edit fetches children by their marks without a range
        // check of its own.
        DropStaleMarks(*entry);
        if (IsHidden())
            Edit(*entry, code, point);
        else
            Navigate(*entry, code);
    }
    return UIWnd::OnPress(code, point);
}

void cWndManager::Navigate(sWndManagerEntry& entry, int code)
{
    const int entries = static_cast<int>(m_entries.size());
    // At -1 the keys walk the list of windows; Right enters the children of the current one and
    // Left comes back.
    if (entry.selected == -1) {
        // Adding the count keeps the remainder from going negative: from 0 of 3 entries, Up gives
        // (0 - 1 + 3) % 3 = 2.
        if (code == kEditKeyUp)
            m_current = (m_current - 1 + entries) % entries;
        else if (code == kEditKeyDown)
            m_current = (m_current + 1) % entries;
        else if (code == kEditKeyRight)
            entry.selected = 0;
        return;
    }
    UIWnd* const window = entry.window;
    const int count = window->GetChildCount();
    switch (code) {
    case kEditKeyEnter:
        // The range test covers a window without children, where the selection is 0.
        if (entry.selected < count && HasName(window->ChildAt(entry.selected))) {
            if (IsMarked(entry, entry.selected))
                std::erase(entry.marks, entry.selected);
            else
                entry.marks.push_back(entry.selected);
        }
        break;
    case kEditKeyLeft:
        entry.selected = -1;
        break;
    case kEditKeyUp:
        if (count > 0)
            entry.selected = (entry.selected - 1 + count) % count;
        break;
    case kEditKeyDown:
        if (count > 0)
            entry.selected = (entry.selected + 1) % count;
        break;
    case kEditKeyA:
        // Skipping marked children keeps each index in the list once; a duplicate would make Edit
        // move that child twice per key.
        for (int i = 0; i < count; ++i)
            if (HasName(window->ChildAt(i)) && !IsMarked(entry, i))
                entry.marks.push_back(i);
        break;
    case kEditKeyZ:
        entry.marks.clear();
        break;
    default:
        break;
    }
}

void cWndManager::Edit(sWndManagerEntry& entry, int code, int point)
{
    UIWnd* const window = entry.window;
    const gPoint d = uiArrowKeyToDirection(code);
    // Arrows act only after a child level was entered, though they then apply to all marked
    // children, not just the selected one.
    const bool arrows = IsArrowKey(code) && entry.selected != -1;
    for (int32_t mark : entry.marks) {
        UIWnd* const child = window->ChildAt(mark);
        switch (m_keyMode) {
        case MODE_NONE:
            if (arrows)
                child->MoveBy(d.x, d.y);
            else if (code == kEditKeyX)
                uiCenterX(child);
            else if (code == kEditKeyY)
                uiCenterY(child);
            break;
        case MODE_TAB:
            if (code == kEditMouseLeft) {
                // Writes the position directly, so unlike MoveBy above it does not carry the
                // child's own children. All marked children land on the same point.
                child->m_x = static_cast<int16_t>(uiPointX(point));
                child->m_y = static_cast<int16_t>(uiPointY(point));
            }
            break;
        case MODE_SHIFT:
            if (arrows) {
                child->m_xs = static_cast<int16_t>(child->m_xs + d.x);
                child->m_ys = static_cast<int16_t>(child->m_ys + d.y);
            }
            break;
        case MODE_S:
            if (auto* sprite = dynamic_cast<UIWndSprite*>(child); sprite && arrows) {
                // The absolute value keeps the size from going negative: 0 with a step of -1
                // becomes 1.
                sprite->m_sprW = static_cast<int16_t>(std::abs(sprite->m_sprW + d.x));
                sprite->m_sprH = static_cast<int16_t>(std::abs(sprite->m_sprH + d.y));
            }
            break;
        default:
            break;
        }
    }
    // Comes after the loop, so the key that enters a mode does not also act in it. A second mode
    // key is ignored while the first is held.
    if (m_keyMode == MODE_NONE) {
        if (code == kEditKeyTab)
            m_keyMode = MODE_TAB;
        else if (code == kEditKeyShift)
            m_keyMode = MODE_SHIFT;
        else if (code == kEditKeyS)
            m_keyMode = MODE_S;
    }
    // Saving works in every mode: Space writes all named children, zero only the marked ones.
    if (code == kEditKeySpace)
        SaveLayout(false);
    else if (code == kEditKeyZero)
        SaveLayout(true);
}

int cWndManager::OnRelease(int code, int point)
{
    // Only the key that set the mode ends it; releasing another mode key changes nothing.
    if ((code == kEditKeyShift && m_keyMode == MODE_SHIFT) ||
        (code == kEditKeyS && m_keyMode == MODE_S) ||
        (code == kEditKeyTab && m_keyMode == MODE_TAB))
        m_keyMode = MODE_NONE;
    return UIWnd::OnRelease(code, point);
}

int cWndManager::OnMouseMove(int buttons, int point)
{
    TrackMouse(point);
    return UIWnd::OnMouseMove(buttons, point); // the focused child's move
}

void cWndManager::SaveLayout(bool onlyMarked)
{
    sWndManagerEntry* const entry = Current();
    if (!entry || !entry->path[0])
        return;
    DropStaleMarks(*entry);
    UIWnd* const window = entry->window;
    const char* const path = entry->path;
    const int count = window->GetChildCount();
    for (int i = 0; i < count; ++i) {
        UIWnd* const child = window->ChildAt(i);
        if (!HasName(child) || (onlyMarked && !IsMarked(*entry, i)))
            continue;
        const char* const section = child->GetName();
        int ox = 0, oy = 0;
        // The offsets turn screen positions into the ones stored in the file, and both flags add
        // up if set. Relative to the centre of a window at x 100 and 200 wide, ox is -200, so a
        // child at 250 is saved as 50.
        if (entry->relativeToWindow) {
            ox -= window->m_x;
            oy -= window->m_y;
        }
        if (entry->relativeToCentre) {
            ox -= window->m_x + window->m_xs / 2;
            oy -= window->m_y + window->m_ys / 2;
        }
        const int dockY = iniGetInt(path, section, "dockY", 0);
        // Docking replaces the vertical offset computed so far instead of adding to it. With the
        // window at y 50 and 300 high, dockY 1 saves a child at 320 as 320 - 350 = -30, measured
        // from the bottom edge.
        if (dockY == -1)
            oy = -window->m_y;
        else if (dockY == 1)
            oy = -(window->m_y + window->m_ys);
        // Such a section stores the child's centre, so half its width is added to the left edge.
        if (iniGetInt(path, section, "center_to_center_x", 0) != 0)
            ox += child->m_xs / 2;
        iniSetInt(path, section, "x", child->m_x + ox, false);
        iniSetInt(path, section, "y", child->m_y + oy, false);
        // A size is updated only where the file already has one that is not 0, so other sections
        // do not gain a fixed size.
        if (iniGetInt(path, section, "xs", 0) != 0)
            iniSetInt(path, section, "xs", child->m_xs, false);
        if (iniGetInt(path, section, "ys", 0) != 0)
            iniSetInt(path, section, "ys", child->m_ys, false);
        if (auto* sprite = dynamic_cast<UIWndSprite*>(child)) {
            iniSetInt(path, section, "xsSpr", sprite->m_sprW, false);
            iniSetInt(path, section, "ysSpr", sprite->m_sprH, false);
        }
    }
    // One save after the loop covers the values set for all children.
    iniSave(path);
}

int cWndManager::Draw()
{
    // While hidden, the fill and the lists are skipped, which leaves the edited windows visible.
    if (!IsHidden()) {
        grFillRect(0, 0, gameScreenWidth(), gameScreenHeight(), kEditBack);
        for (int k = 0; k < static_cast<int>(m_entries.size()); ++k) {
            sWndManagerEntry& entry = *m_entries[static_cast<size_t>(k)];
            const int y = kEditRow * k;
            appDrawDebugText(10, y, entry.window ? entry.window->GetName() : "", kEditWhite);
            if (k != m_current)
                continue;
            grDrawRect(10, y, kEditBoxWidth, y + kEditRow, kEditWhite);
            if (entry.selected == -1 || !entry.window)
                continue;
            // Children may have gone since the last key press, so the marks are checked again
            // before they colour the list.
            DropStaleMarks(entry);
            int cx = kEditColumn, cy = 0;
            const int count = entry.window->GetChildCount();
            for (int i = 0; i < count; ++i) {
                UIWnd* const child = entry.window->ChildAt(i);
                cy += kEditRow;
                appDrawDebugText(cx, cy, HasName(child) ? child->GetName() : "unknown",
                                 IsMarked(entry, i) ? kEditMarked : kEditWhite);
                if (i == entry.selected)
                    grDrawRect(cx, cy, cx + kEditBoxWidth, cy + kEditRow, kEditWhite);
                // Rows start at 30, so the 24th child at 720 is the last of its column and the
                // 25th starts the next at x 200, y 30.
                if (cy > kEditColumnBottom) {
                    cx += kEditColumn;
                    cy = 0;
                }
            }
        }
    }
    return UIWnd::Draw();
}

} // namespace Core
