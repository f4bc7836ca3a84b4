// Localisation spreadsheet: any content.xml bytes parse (or are refused) without a crash,
// a leak or undefined behaviour, for a language named in the sheet and one that is not.
#include "engine/config/locSheet.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    for (const char* language : {"ru", "xx"}) {
        locTable table;
        if (!locReadSheet(data, size, language, &table) && !table.empty())
            __builtin_trap(); // a refused document adds nothing
        for (const auto& [key, text] : table)
            if (key.empty() || locUpperKey(key.c_str()) != key)
                __builtin_trap(); // keys are stored non-empty and upper-cased
    }
    return 0;
}
