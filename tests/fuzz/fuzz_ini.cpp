// INI reader: any bytes decode and parse without a crash, a leak or undefined behaviour,
// and a model read completely writes back as text that reads completely again.
#include "engine/config/gIni.h"
#include "platform/os/osMessageBox.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::string written(const gINI& ini)
{
    std::string out = "\xEF\xBB\xBF";
    for (int i = 0; i < ini.SectionCount(); ++i)
        ini.SectionAt(i)->Write(out);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static const bool quiet = [] {   // invalid headers: no box, no output
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return OS_IDOK; });
        return true;
    }();
    (void)quiet;
    gINI ini("fuzz-input-that-does-not-exist.ini");
    ini.LoadFromMemory(reinterpret_cast<const char*>(data), static_cast<int>(size));
    char names[256];
    ini.ListSections(names, sizeof(names));
    for (int i = 0; i < ini.SectionCount(); ++i) {
        gIniSection* section = ini.SectionAt(i);
        for (int k = 0; k < section->KeyCount(); ++k) {
            section->KeyAt(k)->GetValueW();
            section->FindKey(section->KeyAt(k)->GetName());
        }
    }
    const std::string text = written(ini);
    gINI again("fuzz-input-that-does-not-exist.ini");
    again.LoadFromMemory(text.data(), static_cast<int>(text.size()));
    if (ini.IsLoadComplete() && (!again.IsLoadComplete() || again.SectionCount() != ini.SectionCount()))
        __builtin_trap();
    return 0;
}
