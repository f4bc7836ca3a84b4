// Icon::cHintInfo: the object tooltip panel, one for the whole run, made by the object factory
// and handed to the hint icons.
//
// Stand-in: the panel's place in the factory; Load reads nothing yet. The panel's layout, its
// filling and drawing come with the icons over map objects.
#pragma once

namespace Icon {

class cHintInfo {
public:
    // Reads the panel's layout section; the stand-in reads nothing and answers true.
    bool Load(const char* file, const char* section)
    {
        (void)file;
        (void)section;
        return true;
    }
};

} // namespace Icon
