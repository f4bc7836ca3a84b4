// What the two layout containers (UIBoxLayout, UITableLayout) share: how they list a window
// and how they let go of their windows.
//
// A layout lists windows that another window (their owner, usually the screen) created, draws,
// updates and deletes. While the layout lives, a window it lists has it as parent, so the
// window's reports (OnCommand, OnNotify) pass through the layout on to the owner. When the
// layout is destroyed, each window that still has it as parent gets the layout's own parent
// (or none), and the layout's child list is emptied first, so it deletes none of them. A layout
// must therefore go before the windows it lists (the loader's order: the layout section comes
// before the windows added to it).
#pragma once

class UIWnd;

namespace Core {

// Lists the child in the layout (UIWnd::AddChild: the layout becomes its parent and focuses
// it) but leaves the child its own font; null gives null. The caller arranges afterwards.
UIWnd* LayoutListChild(UIWnd* layout, UIWnd* child);

// Hands the layout's windows back (see above) and empties its child list.
void LayoutLetGoChildren(UIWnd* layout);

} // namespace Core
