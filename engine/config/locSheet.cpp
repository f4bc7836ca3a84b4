#include "engine/config/locSheet.h"

#include "engine/base/strText.h"

#include <pugixml.hpp>

#include <cstdint>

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

const char* textOf(const pugi::xml_node& cell)
{
    return cell.child("text:p").child_value();
}

int64_t languageColumn(const pugi::xml_node& header, const char* language)
{
    int64_t column = 0;
    int64_t english = -1;
    for (pugi::xml_node cell = header.child(kCell); cell; cell = cell.next_sibling(kCell)) {
        const char* text = textOf(cell);
        if (strCompareNoCase(text, "en") == 0)
            english = column;
        if (strCompareNoCase(text, language) == 0) {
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
    const char* key = "";
    const char* text = "";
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
    if (!key[0])
        return;
    std::string upper = locUpperKey(key);
    if (table->find(upper) != table->end())
        return; // the first row of a key wins
    gWString wide;
    wide.AssignUtf8(text);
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
    if (!document.load_buffer(xml, size))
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
