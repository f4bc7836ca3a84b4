// Folders and files through std::filesystem (error codes, never exceptions).
#include "platform/os/osFolders.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// $var when it holds an absolute path, else $HOME joined with fallback; created when missing.
std::string dataFolder(const char* var, const char* fallback)
{
    std::string path;
    const char* value = std::getenv(var);
    // An empty or relative value counts as unset and leads to the $HOME fallback.
    if (value && value[0] == '/') {
        path = value;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/')
            return {};
        path = std::string(home) + "/" + fallback;
    }
    // Trailing slashes go so that a caller can append "/" and a name; the size test keeps the
    // root: "/data//" becomes "/data", "/" stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    // The result is not checked: the path is returned even when the folder cannot be made, so an
    // empty text means only that no path could be formed.
    osCreateFolder(path);
    return path;
}

} // namespace

std::string osGetRoamingDataFolder()
{
    return dataFolder("XDG_DATA_HOME", ".local/share");
}

std::string osGetLocalDataFolder()
{
    return dataFolder("XDG_CACHE_HOME", ".cache");
}

std::string osGetProgramFolder()
{
    std::error_code error;
    // Linux keeps this link to the running executable, so the answer depends neither on the
    // working folder nor on how the program was started.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path())
        return ".";
    return program.parent_path().string();
}

bool osCreateFolder(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool osFolderExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool osFileExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool osDeleteFile(const std::string& path)
{
    if (!osFileExists(path))
        return false;
    std::error_code ec;
    return fs::remove(path, ec);
}

bool osFileReplace(const std::string& from, const std::string& to)
{
    if (from.empty() || to.empty() || std::rename(from.c_str(), to.c_str()) != 0)
        return false;
    const fs::path parent = fs::path(to).parent_path();
    // A bare name such as "a.ini" has an empty parent, which stands for the working folder.
    // Failing to open or sync the folder does not change the result, since the rename has already
    // happened.
    const int folder = open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {   // the new entry on the disk too; the move itself has been made
        fsync(folder);
        close(folder);
    }
    return true;
}

std::vector<std::string> osListFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return names;
    // An error part-way ends the listing; the names gathered so far are still sorted and returned.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        // Kept apart from the iteration's own error: an entry whose type cannot be read is left
        // out and the listing goes on.
        std::error_code typeEc;
        if (it->is_regular_file(typeEc))
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string osPathFromEngine(const std::string& enginePath)
{
    std::string out;
    out.reserve(enginePath.size());
    for (char c : enginePath) {
        if (c == '\\')
            c = '/';
        // The test looks at the output, after conversion, so mixed runs shrink too: "a\/b" becomes
        // "a/b".
        if (c == '/' && !out.empty() && out.back() == '/')
            continue;
        out.push_back(c);
    }
    // Runs are already single here, so dropping "./" from ".//a" cannot leave "/a", an absolute
    // path. Repeats go as well: "././a" gives "a".
    size_t start = 0;
    while (out.size() - start >= 2 && out[start] == '.' && out[start + 1] == '/')
        start += 2;
    if (start == out.size())
        return ".";
    out.erase(0, start);
    return out;
}
