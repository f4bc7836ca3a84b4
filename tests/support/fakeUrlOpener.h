// A stand-in link opener for the tests of links: an "xdg-open" script in <folder>/bin, put first
// on PATH while the object lives, that writes its arguments one a line to <folder>/opened
// (through a file beside it, so a reader never sees half a record).
#pragma once

#include "platform/os/osTestSupport.h"
#include "support/waitUntil.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

class FakeUrlOpener {
public:
    explicit FakeUrlOpener(const std::filesystem::path& folder)
        : m_folder(folder), m_path("PATH", MakeScript(folder))
    {
    }

    // The opener's record, waited for (it runs in a process of its own); "" when none came.
    std::string Opened() const
    {
        const std::filesystem::path record = m_folder / "opened";
        waitUntil([&record] { return std::filesystem::exists(record); });
        std::ifstream in(record, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    // Writes the script; the folder that holds it.
    static std::string MakeScript(const std::filesystem::path& folder)
    {
        const std::filesystem::path bin = folder / "bin";
        std::filesystem::create_directories(bin);
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" << (folder / "tmp")
               << "\"\n/bin/mv \"" << (folder / "tmp") << "\" \"" << (folder / "opened") << "\"\n";
        script.close();
        chmod((bin / "xdg-open").c_str(), 0755);
        return bin.string();
    }

    std::filesystem::path m_folder;
    ScopedEnv m_path;
};
