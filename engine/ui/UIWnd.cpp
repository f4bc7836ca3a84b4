// UIWnd: life cycle, the child list, focus, states and their sounds, names, texts, colours.
#include "engine/ui/UIWnd.h"

#include "engine/base/memAlloc.h"
#include "engine/base/strConvert.h"
#include "engine/base/strText.h"
#include "engine/fonts/font.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grSprite.h"
#include "engine/sound/sndApi.h"
#include "engine/ui/uiApi.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Keeps a tree of windows in which each parent owns its children, and passes moves, colours and
// focus changes down and commands up. The child array always ends with a null entry, and the loops
// here rely on it instead of a stored count. m_focus indexes this array, or is -1 for no focus.
// SetFocus selects only children in the normal state, so a child's state decides whether it can be
// reached. Children use the same absolute coordinates as their parent, so moving a window must
// move them too.
constexpr int kChildGrowth = 10;
constexpr int kMaxFocus = 127; // the focus index is 8-bit
constexpr int kTextFBytes = 256;

UIWnd* gDummyChild = nullptr;

} // namespace

UIWnd::UIWnd() : m_children(1, nullptr) {}

UIWnd::~UIWnd()
{
    for (CBaseSprite*& sprite : m_sprites) {
        grReleaseSprite(sprite);
        sprite = nullptr;
    }
    // RemoveChild closes the gap, so entry 0 is the next child until the list is empty.
    while (UIWnd* child = m_children[0])
        UIWnd::RemoveChild(child);
    fontRelease(m_font);
    m_font = nullptr;
    delete m_effect;
    m_effect = nullptr;
    uiRemoveModal(this);
    // Keeps the global root from pointing to a destroyed window.
    if (uiRootWnd == this)
        uiRootWnd = nullptr;
}

// ---- Children ----------------------------------------------------------------------------------

UIWnd*& UIWnd::ChildAt(int i)
{
    if (i < 0) {
        // A negative index gets a shared spare slot, cleared each time, so that a write through it
        // reaches no child.
        gDummyChild = nullptr;
        return gDummyChild;
    }
    // Guarantees a null after entry i: with size 10, index 8 fits, while index 9 grows the array
    // to 19. References returned earlier may dangle after that.
    if (static_cast<size_t>(i) + 1 >= m_children.size())
        m_children.resize(static_cast<size_t>(i) + kChildGrowth, nullptr);
    return m_children[static_cast<size_t>(i)];
}

int UIWnd::GetChildCount() const
{
    int n = 0;
    while (m_children[static_cast<size_t>(n)])
        ++n;
    return n;
}

UIWnd* UIWnd::FindChild(const char* name)
{
    // Searches direct children only; of equal names the first added wins.
    for (int i = 0; UIWnd* child = m_children[static_cast<size_t>(i)]; ++i)
        if (strCompareNoCase(child->m_name, name) == 0)
            return child;
    return nullptr;
}

UIWnd* UIWnd::GetFocusedChild()
{
    if (m_focus < 0 || m_focus >= GetChildCount())
        return nullptr;
    return m_children[static_cast<size_t>(m_focus)];
}

UIWnd* UIWnd::AddChild(UIWnd* child)
{
    if (!child)
        return nullptr;
    const int index = GetChildCount();
    // A new child takes the focus index without a state change or OnFocusChanged. Past index 127
    // the child is still added, but the focus stays where it was.
    if (index <= kMaxFocus)
        m_focus = static_cast<int8_t>(index);
    // From here on the parent owns the child and will delete it, so it must come from new.
    child->m_parent = this;
    fontRelease(child->m_font);
    child->m_font = fontRetain(m_font);
    ChildAt(index) = child;
    return child;
}

void UIWnd::RemoveChild(UIWnd* child)
{
    if (!child)
        return;
    UIWnd* const focused = GetFocusedChild();
    bool found = false;
    size_t kept = 0;
    for (size_t i = 0; i < m_children.size(); ++i) {
        // Every matching entry drops out, so a child added twice is still deleted once.
        if (m_children[i] == child)
            found = true;
        else
            m_children[kept++] = m_children[i];
    }
    for (size_t i = kept; i < m_children.size(); ++i)
        m_children[i] = nullptr;
    if (!found)
        return; // another parent's window, or one not added: neither unlinked nor deleted
    const int n = GetChildCount();
    if (m_focus >= n) {
        m_focus = static_cast<int8_t>(n - 1);
        // Reports only a real change: with three children and focus 2, removing the first gives
        // focus 1, which is the same window.
        if (m_focus >= 0 && m_children[static_cast<size_t>(m_focus)] != focused)
            OnFocusChanged();
    }
    // Deleted last, when the list no longer holds it and OnFocusChanged cannot reach it.
    delete child;
}

// ---- Focus and states --------------------------------------------------------------------------

void UIWnd::SetFocus(int index, int direction)
{
    const int n = GetChildCount();
    if (n == 0) {
        m_focus = -1;
        return;
    }
    if (m_focus >= 0 && m_focus < n) {
        UIWnd* const focused = m_children[static_cast<size_t>(m_focus)];
        if (index == m_focus) {
            if (focused->m_state == UI_STATE_NORMAL)
                focused->SetState(UI_STATE_ACTIVE);
            return;
        }
        // The old child returns to normal before the search, so it can be chosen again when no
        // other child qualifies.
        if (focused->m_state == UI_STATE_ACTIVE || focused->m_state == UI_STATE_PRESS)
            focused->SetState(UI_STATE_NORMAL);
    }
    // Without a given direction the search goes on the way the focus was moving. From 1 to 2, with
    // child 2 ignored, it tries 3 next.
    if (direction == 0)
        direction = index == m_focus ? 0 : (index < m_focus ? -1 : 1);
    for (int tries = 0; tries < n; ++tries) {
        // Wraps both ways, as % keeps the sign: with n = 4, index -1 becomes 3 and 4 becomes 0.
        index = ((index % n) + n) % n;
        if (index <= kMaxFocus &&
            m_children[static_cast<size_t>(index)]->m_state == UI_STATE_NORMAL) {
            m_focus = static_cast<int8_t>(index);
            m_children[static_cast<size_t>(index)]->SetState(UI_STATE_ACTIVE);
            OnFocusChanged();
            return;
        }
        index += direction;
    }
    // A full round found no child in the normal state.
    m_focus = -1;
}

void UIWnd::TrackMouse(int point)
{
    const int px = uiPointX(point), py = uiPointY(point);
    for (int i = 0; UIWnd* child = m_children[static_cast<size_t>(i)]; ++i) {
        // The first hit in list order wins, even where children overlap.
        if (child->m_state != UI_STATE_IGNORE && child->HitTest(px, py)) {
            SetFocus(i, 1);
            break;
        }
    }
    UIWnd* const focused = GetFocusedChild();
    // A pressed child that the pointer has left drops back to active without a sound.
    if (focused && !focused->HitTest(px, py) && focused->m_state == UI_STATE_PRESS)
        focused->m_state = UI_STATE_ACTIVE;
}

void UIWnd::SetState(int state)
{
    // An ignored window must not stay the parent's focused child.
    if (m_parent && state == UI_STATE_IGNORE && m_parent->GetFocusedChild() == this)
        m_parent->m_focus = -1;
    // Needs the old state, so it runs before the assignment.
    PlayStateSound(m_state, state);
    m_state = static_cast<int8_t>(state);
}

void UIWnd::PlayStateSound(int oldState, int newState)
{
    if (oldState == newState)
        return;
    // Only these two changes sound; a jump from normal straight to pressed is silent.
    if (oldState == UI_STATE_NORMAL && newState == UI_STATE_ACTIVE)
        sndPlay(m_sndNormalActive, 0);
    else if (oldState == UI_STATE_ACTIVE && newState == UI_STATE_PRESS)
        sndPlay(m_sndActivePress, 0);
}

// ---- Plain operations --------------------------------------------------------------------------

int UIWnd::MoveBy(int dx, int dy)
{
    for (int i = 0; UIWnd* child = m_children[static_cast<size_t>(i)]; ++i)
        child->MoveBy(dx, dy);
    m_x = static_cast<int16_t>(m_x + dx);
    m_y = static_cast<int16_t>(m_y + dy);
    return 0;
}

int UIWnd::OnCommand(UIWnd* sender)
{
    // The original sender travels up unchanged until an override handles it; at the root the
    // answer is 0.
    return m_parent ? m_parent->OnCommand(sender) : 0;
}

int UIWnd::OnNotify(UIWnd* sender, int code)
{
    return m_parent ? m_parent->OnNotify(sender, code) : 0;
}

void UIWnd::OnFocusChanged()
{
    for (int i = 0; UIWnd* child = m_children[static_cast<size_t>(i)]; ++i)
        child->OnFocusChanged();
}

void UIWnd::Restart()
{
    if (UIWnd* focused = GetFocusedChild())
        focused->Restart();
}

bool UIWnd::HitTest(int px, int py)
{
    if (IsHidden())
        return false;
    // The far edges are excluded: x 10 with width 20 covers 10 to 29. A negative size counts by
    // its absolute value, still to the right and down.
    return m_x <= px && px < m_x + std::abs(m_xs) && m_y <= py && py < m_y + std::abs(m_ys);
}

void UIWnd::SetValue(float) {}

float UIWnd::GetValue()
{
    return 0.0f;
}

void UIWnd::Reserved(int) {}

gPoint UIWnd::GetPos()
{
    return gPoint{m_x, m_y};
}

void UIWnd::SetPos(int x, int y)
{
    const gPoint old = GetPos();
    // Children shift by the same distance and keep their offsets: a move from (10, 20) to (15, 18)
    // takes a child at (30, 40) to (35, 38).
    const int dx = x - old.x, dy = y - old.y;
    for (int i = 0; UIWnd* child = m_children[static_cast<size_t>(i)]; ++i) {
        const gPoint p = child->GetPos();
        child->SetPos(p.x + dx, p.y + dy);
    }
    m_x = static_cast<int16_t>(x);
    m_y = static_cast<int16_t>(y);
}

const char* UIWnd::GetTypeName()
{
    return "not specified";
}

// ---- Names, texts, colours ---------------------------------------------------------------------

void UIWnd::SetName(const char* name)
{
    if (name)
        strCopyN(m_name, name, sizeof(m_name));
}

void UIWnd::SetIniName(const char* file)
{
    m_iniFile = file;
}

void UIWnd::SetText(const char16_t* text)
{
    // The window's own buffer passed back in changes nothing, so it is not assigned onto itself.
    if (text == m_text.c_str())
        return;
    m_text = text; // gWString keeps at most 65535 characters
}

void UIWnd::SetTextUtf8(const char* text)
{
    if (!text)
        return;
    char16_t* wide = strToWide(text);
    if (!wide)
        return;
    SetText(wide);
    // Freed right after the call, so an override of SetText must copy the text, not keep the
    // pointer.
    memFree(wide);
}

void UIWnd::SetTextF(const char* format, ...)
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    va_list again;
    // A va_list can be read only once, and the arguments are needed twice: to measure and to
    // write.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // A failed or empty format leaves this empty, and the window text is then cleared.
    std::string full(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(full.data(), full.size() + 1, format, again);
    va_end(again);
    // A longer result is cut to 255 bytes at a whole character.
    char buffer[kTextFBytes];
    strCopyWholeChars(buffer, full.c_str(), sizeof(buffer));
    SetTextUtf8(buffer);
}

void UIWnd::GetTextUtf8(char* buffer, int size)
{
    strWideToUtf8Buf(m_text.c_str(), buffer, size);
}

void UIWnd::SetAlpha(int alpha)
{
    // Only the low 8 bits count, so 256 acts as 0. Alpha 128 turns 0xFF102030 into 0x80102030.
    m_color = (m_color & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha & 0xFF) << 24);
    for (int i = 0; UIWnd* child = m_children[static_cast<size_t>(i)]; ++i)
        child->SetAlpha(alpha);
}

void UIWnd::SetColor(uint32_t argb)
{
    m_color = argb;
    // Replaces the children's own colours, alpha included, all the way down.
    for (int i = 0; UIWnd* child = m_children[static_cast<size_t>(i)]; ++i)
        child->SetColor(argb);
}

void UIWnd::SetHidden(bool hidden)
{
    // Changes this window's flag only; the children keep theirs.
    m_flags = hidden ? (m_flags | UI_FLAG_HIDDEN) : (m_flags & ~UI_FLAG_HIDDEN);
}

void UIWnd::AddModal()
{
    uiAddModal(this);
}

void UIWnd::RemoveModal()
{
    uiRemoveModal(this);
}
