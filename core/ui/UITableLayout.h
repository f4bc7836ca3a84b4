// Core::UITableLayout ("table"): places the windows it lists in columns of `rows` windows,
// filled top to bottom. It neither draws, updates nor passes input to them and never deletes
// them (see uiLayoutLinks.h).
//
// Layout keys: "stepX", "stepY" (distance between columns and between rows), "rows" (windows
// per column; below 1 the table places nothing), "layout" (2 the columns filled from the
// right, else from the left). Hidden windows take no cell. The windows are placed again on
// AddChild, MoveBy and Restart only.
#pragma once

#include "engine/ui/UIWnd.h"

#include <cstdint>

namespace Core {

class UITableLayout : public UIWnd {
public:
    UITableLayout(); // hidden, state 0
    ~UITableLayout() override;

    void Load(const char* file, const char* section) override; // window keys, stepX, stepY, rows, layout
    int OnPress(int code, int point) override;                 // 0: nothing is passed on
    int OnRelease(int code, int point) override;               // 0
    int OnMouseMove(int buttons, int point) override;          // 0
    int MoveBy(int dx, int dy) override; // only the table moves, then Arrange; 0
    int Update(int ms) override;         // 0: no local time, no children
    int Draw() override;                 // 0: nothing drawn
    UIWnd* AddChild(UIWnd* child) override; // listed with its own font, then Arrange
    void Restart() override;                // Arrange

    // Each visible window is moved (with its children) to its cell. From the left the first
    // column stands at the table's x; from the right (layout 2) the first column stands at
    // x + ((n - 1) / rows) * stepX, n counting hidden windows too, and columns go leftwards.
    void Arrange();

    int32_t m_stepX = 0;
    int32_t m_stepY = 0;
    int32_t m_rows = 0;
    int32_t m_layout = 1; // a table made in code fills from the left
};

} // namespace Core
