// A working folder of the benchmark's own over the bench build's demo data (BRASK_BENCH_DATA):
// a fresh temporary folder made current, its "data" linking every entry of the demo data but
// test.ini, and a data/test.ini of [main] alone. Leave goes back and removes the folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class cBenchDemoFolder {
public:
    // prefix names the temporary folder; false when it cannot be made.
    bool Enter(const char* prefix)
    {
        namespace fs = std::filesystem;
        m_previous = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            return false;
        m_folder = pattern;
        fs::current_path(m_folder);
        fs::create_directories("data");
        for (const fs::directory_entry& entry : fs::directory_iterator(BRASK_BENCH_DATA))
            if (entry.path().filename() != "test.ini")
                fs::create_symlink(entry.path(), fs::path("data") / entry.path().filename());
        std::ofstream("data/test.ini") << "[main]\n";
        return true;
    }
    void Leave()
    {
        std::error_code error;
        std::filesystem::current_path(m_previous, error);
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, error);
        m_folder.clear();
    }

private:
    std::filesystem::path m_previous, m_folder;
};
