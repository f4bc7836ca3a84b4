// The layout of a menu screen that has no layout of its own yet: the screen's window and veil
// from the file's section, then every other section of the file that names a `type` as a child
// (file order, positions relative to the screen), and the shift to the middle of a wide screen.
// Nothing when the file is missing.
#pragma once

namespace Core {
class UIMenuWithFade;
}

namespace Menu {

void menuLoadScreenLayout(Core::UIMenuWithFade* screen, const char* file, const char* section);

} // namespace Menu
