// Helpers of the INI tests: a model dump, parsing from memory, a captured message box.
#pragma once

#include "engine/config/gIni.h"
#include "platform/os/osMessageBox.h"

#include <memory>
#include <string>
#include <vector>

// "[section]\nkey=value\n..." in order, values in their UTF-8 form.
inline std::string dumpModel(const gINI& ini)
{
    std::string out;
    for (int s = 0; s < ini.SectionCount(); ++s) {
        gIniSection* section = ini.SectionAt(s);
        out += std::string("[") + section->GetName() + "]\n";
        for (int k = 0; k < section->KeyCount(); ++k)
            out += std::string(section->KeyAt(k)->GetName()) + "=" + section->KeyAt(k)->GetValue() + "\n";
    }
    return out;
}

// A model parsed from bytes, under a file name that does not exist.
inline std::unique_ptr<gINI> parseIni(const std::string& bytes, const char* name = "memory.ini")
{
    auto ini = std::make_unique<gINI>(name);
    ini->LoadFromMemory(bytes.data(), static_cast<int>(bytes.size()));
    return ini;
}

struct CapturedBox {
    std::string caption;
    std::string text;
    unsigned type;
};

inline std::vector<CapturedBox>& capturedBoxes()
{
    static std::vector<CapturedBox> boxes;
    return boxes;
}

// Every message box from now on is answered with OK and recorded.
inline void captureBoxes()
{
    capturedBoxes().clear();
    osSetMessageBoxHook([](const std::string& text, const std::string& caption, unsigned type) {
        capturedBoxes().push_back({caption, text, type});
        return OS_IDOK;
    });
}
