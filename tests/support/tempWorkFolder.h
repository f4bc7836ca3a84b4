// A fresh folder made the working folder (the game folder ".\") for one test, removed
// afterwards (the previous working folder comes back). A program runs its tests one after
// another, so changing the working folder is safe.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The bytes of a file ("" when it cannot be read).
inline std::string readFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TempWorkFolder {
public:
    TempWorkFolder()
    {
        m_previous = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "brask-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
        std::filesystem::current_path(m_path);
    }
    ~TempWorkFolder()
    {
        std::error_code error;
        std::filesystem::current_path(m_previous, error);
        std::filesystem::remove_all(m_path, error);
    }
    TempWorkFolder(const TempWorkFolder&) = delete;
    TempWorkFolder& operator=(const TempWorkFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    // Writes bytes to a path relative to the folder ("/" separators), making its folders.
    // A path that leads out of the folder through a link (a linked data folder) fails the test
    // and writes nothing: a test writes only into its own folder.
    void Write(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path file = m_path / relative;
        if (!Inside(file)) {
            ADD_FAILURE() << relative << " leads out of the test's folder through a link";
            return;
        }
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::string Read(const std::string& relative) const { return readFileBytes(m_path / relative); }

    bool Exists(const std::string& relative) const
    {
        return std::filesystem::exists(m_path / relative);
    }

    void Remove(const std::string& relative) const
    {
        std::filesystem::remove(m_path / relative);
    }

private:
    // Whether the path, its links followed, stays in the folder.
    bool Inside(const std::filesystem::path& path) const
    {
        std::error_code rootError, pathError;
        const std::filesystem::path root = std::filesystem::canonical(m_path, rootError);
        const std::filesystem::path real = std::filesystem::weakly_canonical(path, pathError);
        if (rootError || pathError)
            return false;
        return std::mismatch(root.begin(), root.end(), real.begin(), real.end()).first == root.end();
    }

    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};
