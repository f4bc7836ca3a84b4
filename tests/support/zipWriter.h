// Zip archives for tests, written with minizip's zip interface (a writer independent of the
// engine's reader): entries stored or deflated, returned as bytes.
#pragma once

#include <minizip/zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

struct ZipTestEntry {
    std::string name;
    std::string bytes;
    bool deflate = false;
};

inline std::string makeZip(const std::vector<ZipTestEntry>& entries)
{
    static int serial = 0;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("brask-zip-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".zip");
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return std::string();
    for (const ZipTestEntry& entry : entries) {
        zip_fileinfo info = {};
        zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                              entry.deflate ? Z_DEFLATED : 0,
                              entry.deflate ? Z_DEFAULT_COMPRESSION : 0, 0);
        if (!entry.bytes.empty())
            zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// Deterministic bytes of every value 0-255, for byte-for-byte comparisons.
inline std::string patternBytes(size_t count, unsigned seed = 1)
{
    std::string bytes(count, '\0');
    unsigned state = seed;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}
