// Zip archives for tests, written with minizip's zip interface (a writer independent of the
// engine's reader): entries stored or deflated, returned as bytes.
#pragma once

#include <minizip/zip.h>

#include <cstdint>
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
    std::string localExtra = {}; // the local header's extra field (the central record has none)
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
        zipOpenNewFileInZip64(zip, entry.name.c_str(), &info,
                              entry.localExtra.empty() ? nullptr : entry.localExtra.data(),
                              static_cast<uInt>(entry.localExtra.size()), nullptr, 0, nullptr,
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

// The same archive in zip64 form, as writers make it for packs past 65,535 entries or
// 4 GiB: every central record holds its sizes and local-header position in a zip64 extra
// block (the 32-bit fields all ones), and a zip64 end record with its locator stands
// before the end record, whose counts and positions are all ones too. zip must be an
// archive without comments, as makeZip writes it.
inline std::string toZip64(const std::string& zip)
{
    const auto u16 = [&](size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(zip[at]) |
                                     static_cast<unsigned char>(zip[at + 1]) << 8);
    };
    const auto u32 = [&](size_t at) {
        return u16(at) | (static_cast<uint32_t>(u16(at + 2)) << 16);
    };
    const auto put = [](std::string& out, uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const auto set = [](std::string& out, size_t at, uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    const uint32_t count = u16(end + 10);
    const uint32_t directory = u32(end + 16);
    std::string out = zip.substr(0, directory);
    size_t at = directory;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t name = u16(at + 28), extra = u16(at + 30), comment = u16(at + 32);
        std::string record = zip.substr(at, 46 + name + extra + comment);
        std::string block;
        put(block, 0x0001, 2);
        put(block, 24, 2);
        put(block, u32(at + 24), 8); // uncompressed size
        put(block, u32(at + 20), 8); // compressed size
        put(block, u32(at + 42), 8); // local header
        record.insert(46 + name + extra, block);
        set(record, 30, extra + block.size(), 2);
        set(record, 20, 0xFFFFFFFF, 4);
        set(record, 24, 0xFFFFFFFF, 4);
        set(record, 42, 0xFFFFFFFF, 4);
        out += record;
        at += 46 + name + extra + comment;
    }
    const uint64_t directorySize = out.size() - directory;
    const uint64_t end64 = out.size();
    out += std::string("PK\x06\x06", 4);
    put(out, 44, 8);    // the rest of the record
    put(out, 45, 2);    // made by
    put(out, 45, 2);    // needed
    put(out, 0, 4);     // this disk
    put(out, 0, 4);     // the directory's disk
    put(out, count, 8); // entries on this disk
    put(out, count, 8); // entries
    put(out, directorySize, 8);
    put(out, directory, 8);
    out += std::string("PK\x06\x07", 4);
    put(out, 0, 4);
    put(out, end64, 8);
    put(out, 1, 4); // disks
    out += std::string("PK\x05\x06", 4);
    put(out, 0, 4);
    put(out, 0xFFFF, 2);
    put(out, 0xFFFF, 2);
    put(out, 0xFFFFFFFF, 4);
    put(out, 0xFFFFFFFF, 4);
    put(out, 0, 2);
    return out;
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
