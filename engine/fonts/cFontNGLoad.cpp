// Glyph fonts: reading the fxml description.
#include "engine/fonts/cFontNG.h"

#include "engine/app/appMessageBox.h"
#include "engine/base/logMessage.h"
#include "engine/base/memAlloc.h"
#include "engine/files/fileApi.h"
#include "engine/files/filePath.h"

#include <pugixml.hpp>

#include <cstring>
#include <string>

namespace {

// Turns an fxml file into the font's attributes, page list and glyph table. Load reads the bytes,
// hands them to ParseDescription and shows a message box when either step fails; on success it
// loads page 0 and marks the font loaded. ParseDescription touches no sprite: it only works out
// the page names that the page loading uses later. The constant here caps the glyph table at 65536
// records, one for each value a char16_t can hold.
constexpr int kBiggestCode = 65535; // UTF-16 units

} // namespace

bool cFontNG::Load()
{
    const gString file = strReplaceExtension(m_path, "fxml");
    void* bytes = nullptr;
    const int size = fileReadAll(file, &bytes);
    // A size of 0 takes this path too, so an empty file is reported as not found.
    if (size <= 0) {
        gString text("CANNOT FIND FONT: ");
        text.Append(fsPathForMessage(file).c_str());
        appMessageBox(text, "Error", 0);
        return false;
    }
    const bool parsed = ParseDescription(static_cast<const char*>(bytes), size);
    // Parsing is over and load_buffer worked on its own copy, so the bytes can go before the
    // result is tested, and both outcomes free them.
    memFree(bytes);
    if (!parsed) {
        gString text("FONT LOADING ERROR: ");
        text.Append(fsPathForMessage(file).c_str());
        appMessageBox(text, "Error", 0);
        return false;
    }
    // LoadPage ignores an index outside the page list, and its outcome is not tested: a font
    // without pages or with a missing image still counts as loaded.
    LoadPage(0);
    m_loaded = true;
    return true;
}

bool cFontNG::ParseDescription(const char* bytes, int size)
{
    pugi::xml_document document;
    document.load_buffer(bytes, size > 0 ? static_cast<size_t>(size) : 0);
    const pugi::xml_node font = document.child("font");
    if (!font)
        return false;

    // In pugixml a missing attribute reads as an empty string, 0 or false, so none of these needs
    // a check. Without "biggest" the table has one record, for code 0.
    m_name = font.attribute("name").as_string();
    m_number = font.attribute("number").as_int();
    m_biggest = font.attribute("biggest").as_int();
    m_lineSpacing = font.attribute("lineSpacing").as_int();
    m_spacing = font.attribute("spacing").as_int();
    m_states = font.attribute("states").as_bool();
    if (m_biggest > kBiggestCode) {
        logMessage(0, "Font %s: biggest %d cut to %d\n", fsPathForMessage(m_path).c_str(),
                   m_biggest, kBiggestCode);
        m_biggest = kBiggestCode;
    }

    m_pages.clear();
    const gString folder = fsGetSubFolder(m_path);
    for (pugi::xml_node p : font.child("textures").children()) {
        // Only elements become pages, so other nodes do not shift the page indices that tex refers
        // to.
        if (p.type() != pugi::node_element)
            continue;
        sFontPage page;
        page.name = p.attribute("name").as_string();
        page.width = p.attribute("width").as_int();
        page.height = p.attribute("height").as_int();
        page.path = folder;
        page.path.Append(page.name);
        // The stem ends at the first dot, not the last: "menu.0.png" gives "menu_selected.png"
        // after the folder. A name without a dot is used whole.
        const char* dot = std::strchr(page.name.c_str(), '.');
        const std::string stem =
            std::string(folder.c_str()) +
            std::string(page.name.c_str(), dot ? static_cast<size_t>(dot - page.name.c_str())
                                               : static_cast<size_t>(page.name.Length()));
        page.selectedPath = (stem + "_selected.png").c_str();
        page.disabledPath = (stem + "_disabled.png").c_str();
        page.pressedPath = (stem + "_pressed.png").c_str();
        m_pages.push_back(page);
    }

    // Every record starts zeroed, and records of an earlier parse are dropped. A biggest of 255
    // gives 256 records; a negative one gives an empty table, and the range check below then skips
    // every symbol.
    m_glyphs.assign(m_biggest >= 0 ? static_cast<size_t>(m_biggest) + 1 : 0, sFontGlyph{});
    for (pugi::xml_node s : font.child("symbols").children()) {
        if (s.type() != pugi::node_element)
            continue;
        const int code = s.attribute("code").as_int();
        const int tex = s.attribute("tex").as_int();
        if (code < 0 || code > m_biggest) {
            logMessage(0, "Font %s: symbol code %d outside 0..%d skipped\n",
                       fsPathForMessage(m_path).c_str(), code, m_biggest);
            continue;
        }
        // When a code is listed twice, the later symbol overwrites the earlier one. The page index
        // is stored as given; PageSprite checks its range when the glyph is drawn.
        sFontGlyph& g = m_glyphs[code];
        g.page = tex;
        g.x = s.attribute("x").as_int();
        g.y = s.attribute("y").as_int();
        g.left = s.attribute("left").as_int();
        g.width = s.attribute("width").as_int();
        g.right = s.attribute("right").as_int();
        g.height = s.attribute("height").as_int();
        g.yOffset = s.attribute("yOffset").as_int();
    }
    return true;
}
