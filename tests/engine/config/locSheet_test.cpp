// The spreadsheet rules of the localisation table, on content.xml held in memory.
#include "engine/config/locSheet.h"
#include "engine/config/odsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text of key after reading xml for language; "<none>" when the key is absent.
std::string lookUp(const std::string& xml, const char* language, const char* key)
{
    locTable table;
    // A refused document gets a marker of its own, so a failed case shows whether the sheet or
    // only the key was missing.
    if (!locReadSheet(xml.data(), xml.size(), language, &table))
        return "<no sheet>";
    // Keys are stored upper-cased. A raw "#span" would miss the entry held as "#SPAN".
    const auto it = table.find(locUpperKey(key));
    if (it == table.end())
        return "<none>";
    gString utf8;
    utf8.AssignWide(it->second);
    return utf8.c_str();
}

// Column order of most documents below: the en text is the third cell and the ru text the fourth,
// so a data row needs a comment cell, even an empty one, before its text.
const std::string kHeader = row({cell("KEY"), cell("COMMENT"), cell("en"), cell("ru")});

TEST(LocSheet, LanguageColumn)
{
    struct Case {
        const char* label;
        std::string xml;
        const char* language;
        const char* expected;
    };
    const std::string plain =
        contentXml({kHeader, row({cell("#PLAY"), cell("button"), cell("Play"), cell("Играть")})});
    // Columns are counted with repeats expanded. KEY, two empty cells and "en" put en in column 3,
    // counting from 0, where the data row has "Play". One stored "Spielen" cell repeated three
    // times covers columns 1 to 3, so de in column 3 finds it. Without a column for the language
    // the last en column serves, matched in any case. With neither, the key is present with an
    // empty text.
    const Case cases[] = {
        {"ru column", plain, "ru", "Играть"},
        {"any case", plain, "RU", "Играть"},
        {"unknown language: en", plain, "fr", "Play"},
        {"two empty columns stored as one repeated cell",
         contentXml({row({cell("KEY"), repeated(2), cell("en")}),
                     row({cell("#PLAY"), cell(""), cell(""), cell("Play")})}),
         "en", "Play"},
        {"a repeated cell covering the language column",
         contentXml({row({cell("KEY"), repeated(2), cell("de")}),
                     row({cell("#PLAY"), repeated(3, "Spielen")})}),
         "de", "Spielen"},
        {"a repeated key cell covering the language column",
         contentXml({kHeader, row({repeated(3, "#PLAY"), cell("Play")})}), "en", "#PLAY"},
        {"the last en cell",
         contentXml({row({cell("KEY"), cell("en"), cell("COMMENT"), cell("EN")}),
                     row({cell("#PLAY"), cell("first"), cell("c"), cell("last")})}),
         "de", "last"},
        {"covered cells take no column",
         contentXml({row({cell("KEY"), "<table:covered-table-cell/>", cell("en")}),
                     row({cell("#PLAY"),
                          "<table:covered-table-cell><text:p>no</text:p>"
                          "</table:covered-table-cell>",
                          cell("yes")})}),
         "en", "yes"},
        {"no language column: empty texts",
         contentXml({row({cell("KEY"), cell("fr")}), row({cell("#PLAY"), cell("Jouer")})}), "de",
         ""},
        {"only the language's own column is read",
         contentXml({kHeader, row({cell("#PLAY"), cell("c"), cell("Play")})}), "ru", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookUp(c.xml, c.language, "#PLAY"), c.expected) << c.label;
}

TEST(LocSheet, CellTextAndKeys)
{
    const std::string xml = contentXml(
        {kHeader,
         row({cell("#two"), cell(""),
              "<table:table-cell><text:p>First</text:p><text:p>Second</text:p></"
              "table:table-cell>"}),
         row({cell("#span"), cell(""),
              "<table:table-cell><text:p>Hello <text:span>big</text:span> world</text:p>"
              "</table:table-cell>"}),
         row({cell("#dup"), cell(""), cell("first row")}),
         row({cell("#DUP"), cell(""), cell("second row")}),
         row({cell(""), cell(""), cell("no key")}), row({cell("#empty"), cell("only a comment")}),
         row({cell("#ключ"), cell(""), cell("cyrillic")}),
         row({cell("#amp"), cell(""), cell("a &amp; b &lt;c&gt;")})},
        row({cell("KEY"), cell("en")}) + row({cell("#OTHER"), cell("second sheet")}));
    EXPECT_EQ(lookUp(xml, "en", "#TWO"), "First");
    // Reading stops at the span once text has begun: "big" and " world" are dropped, the space
    // before the span stays.
    EXPECT_EQ(lookUp(xml, "en", "#span"), "Hello ");
    // Both spellings become "#DUP", and the earlier row keeps its text.
    EXPECT_EQ(lookUp(xml, "en", "#dup"), "first row");
    EXPECT_EQ(lookUp(xml, "en", ""), "<none>");
    EXPECT_EQ(lookUp(xml, "en", "#EMPTY"), "");
    EXPECT_EQ(lookUp(xml, "en", "#ключ"), "cyrillic");
    EXPECT_EQ(lookUp(xml, "en", "#КЛЮЧ"), "<none>"); // only ASCII letters change case
    EXPECT_EQ(lookUp(xml, "en", "#amp"), "a & b <c>");
    EXPECT_EQ(lookUp(xml, "en", "#OTHER"), "<none>"); // only the first sheet counts
    EXPECT_EQ(lookUp(xml, "en", "KEY"), "<none>");    // the first row names languages
    EXPECT_EQ(locUpperKey("#menu_Play-1ä"), "#MENU_PLAY-1ä");
}

// Runs of spaces, tabs and line breaks as LibreOffice Calc and Gnumeric write them: elements
// inside the paragraph, single spaces as text.
TEST(LocSheet, SpacingElementsReadAsTheirCharacters)
{
    // The calcext prefix is not declared by contentXml, so the reader also has to accept an
    // attribute with an unknown prefix.
    const auto calcCell = [](const std::string& paragraph) {
        return "<table:table-cell office:value-type=\"string\" calcext:value-type=\"string\">"
               "<text:p>" +
               paragraph + "</text:p></table:table-cell>";
    };
    // A text:s without a count is one space, and text:c="4" after a literal space makes five. A
    // count of zero, below zero or not a number reads as one. A span before any text is skipped
    // and reading goes on, while a span after text ends it: "#end" loses both "bold" and "y". A
    // paragraph of one plain space is empty, but a lone text:s is kept.
    const struct {
        const char* key;
        const char* paragraph;
        const char* expected;
    } cases[] = {
        {"#two", "Two <text:s/>spaces", "Two  spaces"},
        {"#five", "Five <text:s text:c=\"4\"/>spaces", "Five     spaces"},
        {"#lead", "<text:s text:c=\"2\"/>indented", "  indented"},
        {"#tab", "Name:<text:tab/>value", "Name:\tvalue"},
        {"#lines", "first line<text:line-break/>second line", "first line\nsecond line"},
        {"#mixed", "a<text:tab/> <text:tab/>b<text:line-break/><text:s/>c", "a\t \tb\n c"},
        {"#end", "x<text:s text:c=\"2\"/><text:span text:style-name=\"T1\">bold</text:span>y",
         "x  "},
        {"#lone", "<text:s/>", " "},
        {"#blank", " ", ""},
        {"#span", "<text:span>lead</text:span> rest<text:tab/>", " rest\t"},
        {"#bad", "<text:s text:c=\"0\"/>|<text:s text:c=\"-3\"/>|<text:s text:c=\"x\"/>|",
         " | | |"},
    };
    std::string rows = kHeader;
    for (const auto& c : cases)
        rows += row({cell(c.key), cell(""), calcCell(c.paragraph)});
    // The count does not fit in 32 bits. The full stop after the run is missing from the expected
    // text, so the limit of 65535 holds for the whole text and not just for the run.
    rows += row({cell("#huge"), cell(""), calcCell("<text:s text:c=\"99999999999\"/>.")});
    const std::string xml = contentXml({rows});
    for (const auto& c : cases)
        EXPECT_EQ(lookUp(xml, "en", c.key), c.expected) << c.paragraph;
    EXPECT_EQ(lookUp(xml, "en", "#huge"), std::string(65535, ' ')) << "a text's longest run";
}

TEST(LocSheet, DocumentsWithoutASheetAreRefused)
{
    // The third case is cut inside the start tag of the root element. The last two are complete
    // elements that hold no table.
    const std::string cases[] = {
        "",
        "not xml at all",
        contentXml({kHeader}).substr(0, 200),
        "<office:document-content><office:body/></office:document-content>",
        "<root/>",
    };
    for (const std::string& xml : cases) {
        // One entry is put in beforehand, so a size of 1 afterwards shows that a refusal neither
        // clears nor fills the caller's table.
        locTable table = {{"#KEEP", gWString(u"kept")}};
        EXPECT_FALSE(locReadSheet(xml.data(), xml.size(), "en", &table)) << xml;
        EXPECT_EQ(table.size(), 1u);
    }
    locTable table;
    // A null pointer is refused even when the length claims ten bytes.
    EXPECT_FALSE(locReadSheet(nullptr, 10, "en", &table));
    EXPECT_TRUE(table.empty());
}

} // namespace
