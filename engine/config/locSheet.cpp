#include "engine/config/locSheet.h"

#include "engine/base/strText.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr const char* kRow = "table:table-row";
constexpr const char* kCell = "table:table-cell";
constexpr int64_t kMaxSpan = int64_t(1) << 32; // keeps column sums far from overflow

int64_t spanOf(const pugi::xml_node& cell)
{
    const pugi::xml_attribute repeated = cell.attribute("table:number-columns-repeated");
    if (!repeated)
        return 1;
    const long long n = repeated.as_llong();
    return n < 1 ? 1 : (n > kMaxSpan ? kMaxSpan : n);
}

// Spaces that one text:s element may add, and the cell length up to which they are added.
constexpr long long kMaxSpaceRun = 65535;
constexpr size_t kMaxSpacedText = 65535;

bool isText(const pugi::xml_node& node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

bool isBlankText(const char* text)
{
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n')
            return false;
    return true;
}

// The characters a spreadsheet program writes as elements: a run of spaces (text:s, count
// text:c, default 1), a tab and a line break. False for any other node.
bool appendSpacing(const pugi::xml_node& node, std::string& text)
{
    if (node.type() != pugi::node_element)
        return false;
    const char* name = node.name();
    if (std::strcmp(name, "text:tab") == 0) {
        text += '\t';
    } else if (std::strcmp(name, "text:line-break") == 0) {
        text += '\n';
    } else if (std::strcmp(name, "text:s") == 0) {
        long long count = node.attribute("text:c").as_llong(1);
        count = count < 1 ? 1 : (count > kMaxSpaceRun ? kMaxSpaceRun : count);
        const size_t room = text.size() < kMaxSpacedText ? kMaxSpacedText - text.size() : 0;
        text.append(static_cast<size_t>(count) < room ? static_cast<size_t>(count) : room, ' ');
    } else {
        return false;
    }
    return true;
}

// The first paragraph's text from its first text node or spacing element on, up to the first
// other element. Blank text before it counts for nothing (the parser keeps blank text for the
// single spaces between spacing elements).
std::string textOf(const pugi::xml_node& cell)
{
    std::string text;
    pugi::xml_node node = cell.child("text:p").first_child();
    for (; node; node = node.next_sibling()) {
        if (isText(node) ? !isBlankText(node.value()) : appendSpacing(node, text))
            break;
    }
    if (node && isText(node))
        text = node.value();
    for (node = node.next_sibling(); node; node = node.next_sibling()) {
        if (isText(node))
            text += node.value();
        else if (!appendSpacing(node, text))
            break;
    }
    return text;
}

int64_t languageColumn(const pugi::xml_node& header, const char* language)
{
    int64_t column = 0;
    int64_t english = -1;
    for (pugi::xml_node cell = header.child(kCell); cell; cell = cell.next_sibling(kCell)) {
        const std::string text = textOf(cell);
        if (strCompareNoCase(text.c_str(), "en") == 0)
            english = column;
        if (strCompareNoCase(text.c_str(), language) == 0) {
            if (column > 0)
                return column;
            break; // the key column names no language
        }
        column += spanOf(cell);
    }
    return english >= 0 ? english : 0;
}

void readRow(const pugi::xml_node& row, int64_t textColumn, locTable* table)
{
    std::string key;
    std::string text;
    int64_t column = 0;
    for (pugi::xml_node cell = row.child(kCell); cell; cell = cell.next_sibling(kCell)) {
        const int64_t span = spanOf(cell);
        if (column == 0) {
            key = textOf(cell);
            if (textColumn > 0 && textColumn < span) {
                text = key; // a repeated key cell also covers the text column
                break;
            }
        } else if (textColumn < column + span) {
            text = textOf(cell);
            break;
        }
        column += span;
        if (column > textColumn)
            break; // column 0 as the text column gives no text
    }
    if (key.empty())
        return;
    std::string upper = locUpperKey(key.c_str());
    if (table->find(upper) != table->end())
        return; // the first row of a key wins
    gWString wide;
    wide.AssignUtf8(text.c_str());
    table->emplace(std::move(upper), std::move(wide));
}

} // namespace

std::string locUpperKey(const char* key)
{
    std::string upper = key ? key : "";
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

bool locReadSheet(const void* xml, size_t size, const char* language, locTable* table)
{
    if (!xml || !table)
        return false;
    pugi::xml_document document;
    // Blank text is kept: a single space between two spacing elements is one.
    if (!document.load_buffer(xml, size, pugi::parse_default | pugi::parse_ws_pcdata))
        return false;
    const pugi::xml_node sheet = document.child("office:document-content")
                                     .child("office:body")
                                     .child("office:spreadsheet")
                                     .child("table:table");
    if (!sheet)
        return false;
    const pugi::xml_node header = sheet.child(kRow);
    const int64_t column = languageColumn(header, language ? language : "");
    for (pugi::xml_node row = header.next_sibling(kRow); row; row = row.next_sibling(kRow))
        readRow(row, column, table);
    return true;
}
