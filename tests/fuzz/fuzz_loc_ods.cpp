// Fuzz target: the whole localisation load. The input is the spreadsheet file
// "data/localization.ods" of a folder of its own: opened as a zip archive held in memory, its
// "content.xml" inflated and read for a language named in the demo sheet and one that is not;
// a few keys are looked up through the fallbacks.
#include "engine/config/cLocalisation.h"
#include "engine/config/locText.h"
#include "engine/files/cFileManager.h"
#include "platform/os/osMessageBox.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool PrepareSheetFolder()
{
    char pattern[] = "/tmp/fuzz-loc-ods-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0)
        return false;
    std::filesystem::create_directories("data");
    std::ofstream("game.ini") << "[engine]\nLegacyTranslation=0\n";
    osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return OS_IDOK; });
    return cFileManager::Instance() != nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = PrepareSheetFolder();
    if (!ready || size > (1u << 20))
        return 0;
    {
        std::ofstream ods("data/localization.ods", std::ios::binary | std::ios::trunc);
        ods.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    cLocalisation* localisation = locGetInstance();
    for (const char* language : {"ru", "xx", "en"}) {
        locSetLanguage(language);
        localisation->Load();
        for (const char* key : {"#INTERFACE_START", "#ui_hint", "", "KEY"}) {
            localisation->GetTextW(key, u"default");
            localisation->GetTextUtf8(key, "default");
            locGetText(key, u"default");
        }
    }
    return 0;
}
