// Listing windows in a layout container and letting go of them.
#include "core/ui/uiLayoutLinks.h"

#include "engine/fonts/font.h"
#include "engine/ui/UIWnd.h"

namespace Core {

UIWnd* LayoutListChild(UIWnd* layout, UIWnd* child)
{
    if (!layout || !child)
        return nullptr;
    CGraphFont* const own = fontRetain(child->m_font);
    layout->UIWnd::AddChild(child); // gives the child the layout's font
    fontRelease(child->m_font);
    child->m_font = own;
    return child;
}

void LayoutLetGoChildren(UIWnd* layout)
{
    if (!layout)
        return;
    const int count = layout->GetChildCount();
    for (int i = 0; i < count; ++i) {
        UIWnd*& entry = layout->ChildAt(i);
        if (entry->m_parent == layout)
            entry->m_parent = layout->m_parent;
        entry = nullptr;
    }
    layout->m_focus = -1;
}

} // namespace Core
