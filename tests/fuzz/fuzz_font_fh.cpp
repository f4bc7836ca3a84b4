// Sprite-sheet cell tables (".fh"): any bytes parse without a crash, a leak or undefined
// behaviour; every kept cell lies inside the sheet width, and text of every code measures. Then
// the same bytes beside a sheet image make a font on the recorder device whose sheet loads and
// which draws a text in every state.
//
// The target works in a temporary folder of its own: give the corpus folder as an absolute path.
#include "engine/fonts/cFontFH.h"
#include "support/pngWriter.h"
#include "fuzz_font.h"
#include "fuzz_graphics.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

bool PrepareSheetFolder()
{
    char pattern[] = "/tmp/fuzz-font-fh-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0)
        return false;
    std::filesystem::create_directories("data");
    imgtest::writePngFile("data/sheet.png", imgtest::solidRgba(128, 64, 0x80));
    return fuzzStartRecorderGraphics(256, 256);
}

// The table alone: its invariants, and a text of every code measured.
void CheckCells(const uint8_t* data, size_t size)
{
    cFontFH* sheet = new cFontFH();
    if (sheet->ParseCells(reinterpret_cast<const char*>(data), static_cast<int>(size))) {
        sheet->SetBlockCount(static_cast<int>(size));
        for (int state = -1; state <= 4; ++state) {
            const int block = sheet->BlockForState(state);
            if (block < 0 || block >= sheet->GetBlockCount())
                __builtin_trap();
        }
        std::vector<char16_t> text;
        for (int code = 1; code <= sheet->GetHighestCode(); ++code) {
            const sFontCellMetrics* m = sheet->Metrics(code);
            if (!m)
                __builtin_trap();
            if (m->width && sheet->Cell(code)->x + m->width > 65535)
                __builtin_trap();
            if (text.size() < 256)
                text.push_back(static_cast<char16_t>(code));
        }
        text.push_back(0);
        cWrappedFontFH font(sheet);
        font.GetTextWidth(text.data(), -1);
        font.GetHeight();
    }
    delete sheet;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = PrepareSheetFolder();
    if (!ready || size > (1u << 20))
        return 0;
    CheckCells(data, size);

    fuzzLoadAndDrawFont(data, size, "data/sheet.fh", "data/sheet.png");
    return 0;
}
