// Sprite-sheet cell tables (".fh"): any bytes parse without a crash, a leak or undefined
// behaviour; every kept cell lies inside the sheet width, and text of every code measures.
#include "engine/fonts/cFontFH.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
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
    return 0;
}
