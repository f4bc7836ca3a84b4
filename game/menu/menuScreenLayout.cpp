// The generic layout of the menu screens' stand-ins.
#include "game/menu/menuScreenLayout.h"

#include "core/ui/UIMenuWithFade.h"
#include "core/ui/uiLoader.h"
#include "core/util/iniSectionList.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/files/fileApi.h"

namespace Menu {

void menuLoadScreenLayout(Core::UIMenuWithFade* screen, const char* file, const char* section)
{
    if (!screen || !file || !fileExists(file))
        return;
    // Names the base class to run its Load directly; a virtual call would recurse if an override
    // of Load called this function.
    screen->Core::UIMenuWithFade::Load(file, section);
    cIniSectionList sections;
    iniListSectionsWithInclude(&sections, file);
    for (int i = 0; i < sections.Count(); ++i) {
        const char* child = sections.NameAt(i);
        // The screen's own section is already loaded, and a section with an empty or absent type
        // describes no child window.
        if (strCompareNoCase(child, section) == 0 || !iniGetString(file, child, "type", "")[0])
            continue;
        uiCreateChildFromIni(screen, file, child, true);
    }
    // Freed only after the loop, which still uses names taken from the list.
    iniFreeSectionList(&sections);
    screen->ShiftToScreen();
}

} // namespace Menu
