/*
 * Tests, creates and deletes files and folders named by engine paths. Each operation passes its
 * path through osNativePath and hands the result to std::filesystem with an error_code, so a
 * failed call gives false instead of an exception. No state is kept between calls.
 */
#include "platform/os/osFileSystem.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string osNativePath(const char* path)
{
    std::string native = path ? path : "";
    for (char& c : native)
        if (c == '\\')
            c = '/';
    return native;
}

bool osFileExists(const char* path)
{
    if (!path || !path[0])
        return false;
    std::error_code error;
    return fs::is_regular_file(osNativePath(path), error);
}

bool osFolderExists(const char* path)
{
    if (!path || !path[0])
        return false;
    std::error_code error;
    return fs::is_directory(osNativePath(path), error);
}

bool osDeleteFile(const char* path)
{
    if (!osFileExists(path))
        return false;
    std::error_code error;
    return fs::remove(osNativePath(path), error);
}

bool osCreateFolder(const char* path)
{
    if (!path || !path[0])
        return false;
    std::error_code error;
    const std::string native = osNativePath(path);
    // The return value is ignored: it is false for a folder that already exists, so the test below
    // decides.
    fs::create_directories(native, error);
    return fs::is_directory(native, error);
}
