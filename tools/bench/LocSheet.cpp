// Localisation: reading a 1 MB content.xml, and a whole load of a spreadsheet holding it
// (file read, inflate, parse).
#include "engine/base/cSingleton.h"
#include "engine/config/cLocalisation.h"
#include "engine/config/locSheet.h"
#include "engine/config/locText.h"

#include <benchmark/benchmark.h>
#include <minizip/zip.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The text goes into the XML unescaped, so it must hold no &, < or >; the header names, keys and
// texts used here have none.
std::string cellXml(const std::string& text)
{
    return "<table:table-cell office:value-type=\"string\"><text:p>" + text +
           "</text:p></table:table-cell>";
}

// About 1 MB: a header row KEY, COMMENT, en, ru, de and one row per key.
const std::string& contentXml()
{
    // Built on the first call and then shared by both benchmarks, which first ask for it before
    // their loops, so building it is never timed.
    static const std::string xml = [] {
        std::string text =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
            "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
            "<office:spreadsheet><table:table><table:table-row>" +
            cellXml("KEY") + cellXml("COMMENT") + cellXml("en") + cellXml("ru") + cellXml("de") +
            "</table:table-row>";
        char key[32];
        // The size is tested before each row, so the text ends up to one row past 1,048,576 bytes,
        // plus the closing tags. The running number keeps the keys distinct.
        for (int i = 0; text.size() < (1u << 20); ++i) {
            std::snprintf(key, sizeof(key), "#TEXT_KEY_%d", i);
            // The empty cell holds the COMMENT place; without it the three texts would slip one
            // column left of their headers.
            text += "<table:table-row>" + cellXml(key) + "<table:table-cell/>" +
                    cellXml("English text of the key") + cellXml("Русский текст ключа") +
                    cellXml("Deutscher Text") + "</table:table-row>";
        }
        return text + "</table:table></office:spreadsheet></office:body></office:document-content>";
    }();
    return xml;
}

void ReadSheet(benchmark::State& state)
{
    const std::string& xml = contentXml();
    for (auto _ : state) {
        // A new table for each pass, so no pass finds keys left by the one before; creating and
        // freeing it is timed too.
        locTable table;
        locReadSheet(xml.data(), xml.size(), "ru", &table);
        benchmark::DoNotOptimize(table.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(xml.size()));
}
BENCHMARK(ReadSheet)->Unit(benchmark::kMillisecond);

void LoadSpreadsheet(benchmark::State& state)
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "brask-bench-loc";
    std::filesystem::create_directories(root / "data");
    // Create mode starts the archive anew, replacing a file left by an earlier run.
    zipFile zip = zipOpen64((root / "data" / "localization.ods").c_str(), APPEND_STATUS_CREATE);
    zip_fileinfo info = {};
    zipOpenNewFileInZip64(zip, "content.xml", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                          Z_DEFAULT_COMPRESSION, 0);
    zipWriteInFileInZip(zip, contentXml().data(), static_cast<unsigned>(contentXml().size()));
    // The entry is closed before the archive, and both before the first load: zipClose writes the
    // central directory through which content.xml is found.
    zipCloseFileInZip(zip);
    zipClose(zip, nullptr);
    const std::filesystem::path previous = std::filesystem::current_path();
    // Load is given no path, so the folder that holds data/localization.ods has to be the working
    // folder before the loop.
    std::filesystem::current_path(root);
    locSetLanguage("ru");
    for (auto _ : state)
        benchmark::DoNotOptimize(locGetInstance()->Load());
    // Counts the unpacked XML, not the smaller archive, so the rate compares directly with
    // ReadSheet.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(contentXml().size()));
    appDestroySingletons();
    // Leaves the temporary folder before deleting it, so the process does not stay in a removed
    // directory.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(root);
}
BENCHMARK(LoadSpreadsheet)->Unit(benchmark::kMillisecond);

} // namespace
