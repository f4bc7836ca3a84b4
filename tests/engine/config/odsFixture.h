// OpenDocument spreadsheets for the localisation tests: content.xml built from rows of cell
// XML, and the zipped document around it.
#pragma once

#include "support/zipWriter.h"

#include <initializer_list>
#include <string>

// A cell with one paragraph; an empty text gives an empty cell element.
inline std::string cell(const std::string& text)
{
    if (text.empty())
        return "<table:table-cell/>";
    return "<table:table-cell office:value-type=\"string\"><text:p>" + text +
           "</text:p></table:table-cell>";
}

inline std::string repeated(int count, const std::string& text = "")
{
    const std::string attribute =
        "<table:table-cell table:number-columns-repeated=\"" + std::to_string(count) + "\"";
    return text.empty() ? attribute + "/>"
                        : attribute + "><text:p>" + text + "</text:p></table:table-cell>";
}

inline std::string row(std::initializer_list<std::string> cells)
{
    std::string xml = "<table:table-row>";
    for (const std::string& c : cells)
        xml += c;
    return xml + "</table:table-row>";
}

// content.xml with the rows as the first sheet (and an optional second sheet).
inline std::string contentXml(std::initializer_list<std::string> rows,
                              const std::string& second = "")
{
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
        "<office:body><office:spreadsheet><table:table table:name=\"texts\">";
    for (const std::string& r : rows)
        xml += r;
    xml += "</table:table>";
    if (!second.empty())
        xml += "<table:table table:name=\"second\">" + second + "</table:table>";
    return xml + "</office:spreadsheet></office:body></office:document-content>";
}

inline std::string odsFile(const std::string& content)
{
    return makeZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                    {"META-INF/manifest.xml", "<manifest:manifest/>", true},
                    {"content.xml", content, true}});
}
