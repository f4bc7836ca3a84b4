// The demo data's dialog titles (the texts named by a "#..._TITLE" key) are all drawn in one
// font: a title's own font, else the one its layout's Main gives every window.
#include "layoutWalkKit.h"

#include <map>
#include <string>
#include <vector>

namespace {

class LayoutTitles : public LayoutWalk {};

bool IsTitleKey(const std::string& name)
{
    const std::string suffix = "_TITLE";
    return name.size() > suffix.size() + 1 && name[0] == '#' &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST_F(LayoutTitles, EveryDialogTitleUsesTheTitleFont)
{
    std::map<std::string, std::vector<std::string>> titlesByFont;
    for (const std::string& file : LayoutFiles()) {
        const std::string path = "data/" + file;
        const std::string mainFont = layoutLower(iniGetString(path.c_str(), "Main", "font", ""));
        for (const std::string& section : Sections(path)) {
            if (!IsTitleKey(iniGetString(path.c_str(), section.c_str(), "name", "")))
                continue;
            std::string font = layoutLower(iniGetString(path.c_str(), section.c_str(), "font", ""));
            titlesByFont[font.empty() ? mainFont : font].push_back(path + " [" + section + "]");
        }
    }
    for (const auto& [font, titles] : titlesByFont) {
        if (font == "data/fonts/bigfont.fxml")
            continue;
        for (const std::string& title : titles)
            ADD_FAILURE() << title << " is drawn in " << (font.empty() ? "no font" : font)
                          << ", not in the titles' data/fonts/bigfont.fxml";
    }
    EXPECT_GE(titlesByFont["data/fonts/bigfont.fxml"].size(), 8u) << "every title";
}

} // namespace
