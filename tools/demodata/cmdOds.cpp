// Sub-command ods: the localisation spreadsheet from a tab-separated text table.
//
// texts.tsv: UTF-8, one row per line, cells separated by tabs. The first line names the
// columns: KEY, COMMENT, then one language code per column (en, ru, ...). Every further
// line is a key ("#MENU_PLAY"), a comment for translators and the texts. Empty lines and
// lines beginning with "//" are skipped; a missing trailing cell is an empty cell.
//
// Output: an OpenDocument spreadsheet (mimetype stored first, manifest, content.xml) whose
// first sheet holds the table as it stands.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/demodata/demodata.h"
#include "tools/demodata/zipOut.h"

namespace {

using Row = std::vector<std::string>;

// Converts a tab-separated table into a spreadsheet package in three steps: the input is split
// into rows of cells, the rows become one XML document, and that goes into a zip beside the fixed
// type and manifest entries. The first row that is kept acts as the header, and its width sets the
// number of columns for the whole sheet. The command checks that header before anything is
// written.
std::vector<Row> readTable(std::istream& in)
{
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary, so lines ending in CR LF still carry the CR, which would
        // otherwise stick to the last cell.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.rfind("//", 0) == 0)
            continue;
        Row row;
        size_t start = 0;
        for (;;) {
            const size_t tab = line.find('\t', start);
            // Without a further tab the count is npos, which takes the rest of the line. Adjacent
            // tabs give an empty cell, and a tab at the end gives a last empty one.
            row.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Replaces the characters that would break element text. Each input character is handled once, so
// an ampersand that belongs to a replacement is not escaped again. Quotes pass unchanged, so the
// result suits element text, not attribute values.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string contentXml(const std::vector<Row>& rows)
{
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"\n"
        "  xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"\n"
        "  xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">\n"
        " <office:body><office:spreadsheet><table:table table:name=\"texts\">\n";
    // Rows are fitted to the header: with four columns, a row of three cells gets one empty cell
    // at its end, and a fifth cell is dropped.
    const size_t columns = rows.empty() ? 0 : rows[0].size();
    for (const Row& row : rows) {
        xml += "  <table:table-row>\n";
        for (size_t i = 0; i < columns; ++i) {
            const std::string text = i < row.size() ? row[i] : std::string();
            if (text.empty())
                xml += "   <table:table-cell/>\n";
            else
                xml += "   <table:table-cell office:value-type=\"string\"><text:p>" +
                       escaped(text) + "</text:p></table:table-cell>\n";
        }
        xml += "  </table:table-row>\n";
    }
    return xml + " </table:table></office:spreadsheet></office:body>\n</office:document-content>\n";
}

// The same type string stands in the manifest's root entry, so the two must be changed together.
const char kMimeType[] = "application/vnd.oasis.opendocument.spreadsheet";

const char kManifest[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\""
    " manifest:version=\"1.2\">\n"
    " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\""
    " manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n"
    " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
    "</manifest:manifest>\n";

} // namespace

int demoCommandOds(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: demodata ods <texts.tsv> <output root>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "demodata ods: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<Row> rows = readTable(in);
    // The emptiness test must come first, as the others read rows[0]. Three columns mean at least
    // one language, and the match on KEY is exact, so a byte-order mark before it is refused.
    if (rows.empty() || rows[0].size() < 3 || rows[0][0] != "KEY") {
        std::fprintf(stderr, "demodata ods: %s: the first line must be KEY, COMMENT, languages\n",
                     argv[1]);
        return 1;
    }
    const std::filesystem::path out = std::filesystem::path(argv[2]) / "data" / "localization.ods";
    std::error_code error;
    std::filesystem::create_directories(out.parent_path(), error);
    ZipOut zip(out.string());
    // The type entry goes first and uncompressed, as OpenDocument packages expect, so that readers
    // can recognise the file from its leading bytes. The first step that fails skips the rest.
    const bool written = zip.IsOpen() && zip.Add("mimetype", kMimeType, false) &&
                         zip.Add("META-INF/manifest.xml", kManifest, true) &&
                         zip.Add("content.xml", contentXml(rows), true) && zip.Close();
    if (!written) {
        std::fprintf(stderr, "demodata ods: cannot write %s\n", out.string().c_str());
        return 1;
    }
    // The header row is no key, and KEY and COMMENT are no languages: 11 rows of 4 columns report
    // 10 keys in 2 languages.
    std::printf("demodata ods: %zu keys in %zu languages\n", rows.size() - 1, rows[0].size() - 2);
    return 0;
}
