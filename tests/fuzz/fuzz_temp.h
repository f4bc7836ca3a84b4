// The fuzz targets' files in the temporary folder ($TMPDIR, else /tmp), removed when the run
// ends through exit() (the end of a run, a time or run limit); a crash leaves them for a look.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

// A folder "<prefix>-XXXXXX" made the working folder; false when it cannot be made.
inline bool fuzzEnterTempFolder(const char* prefix)
{
    static std::filesystem::path folder;
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / (std::string(prefix) + "-XXXXXX")).string();
    if (error || !mkdtemp(pattern.data()))
        return false;
    folder = pattern;
    std::filesystem::current_path(folder, error);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::current_path(folder.parent_path(), ignored);
        std::filesystem::remove_all(folder, ignored);
    });
    return !error;
}

// A file path "<prefix>-<process id>" in the temporary folder, removed at the run's end.
inline const std::string& fuzzTempFile(const char* prefix)
{
    static std::string path;
    if (path.empty()) {
        std::error_code error;
        path = (std::filesystem::temp_directory_path(error) /
                (std::string(prefix) + "-" + std::to_string(getpid()))).string();
        std::atexit([] { std::remove(path.c_str()); });
    }
    return path;
}
