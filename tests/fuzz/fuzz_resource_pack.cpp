// Resource pack: any file bytes index (or not) without a crash, a leak, a hang or a read
// outside the pack's window; every indexed entry that opens lies inside the window and
// reads back in full. The input is written to a temporary file and mounted inside a window
// that has bytes before and after it, so a read that leaves the window shows.
#include "engine/files/cFileBase.h"
#include "engine/files/cZipReader.h"
#include "platform/os/osMessageBox.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kGuard = 64; // bytes of 0xAB around the window

std::string packPath()
{
    static const std::string path = "/tmp/fuzz_resource_pack_" + std::to_string(getpid()) + ".bin";
    return path;
}

// The entry names an archive's central records ("PK\1\2": name length at 28, name at 46)
// could carry; the reader's index is probed with them.
std::vector<std::string> candidateNames(const uint8_t* data, size_t size)
{
    std::vector<std::string> names;
    for (size_t i = 0; i + 46 <= size && names.size() < 32; ++i) {
        if (data[i] != 'P' || data[i + 1] != 'K' || data[i + 2] != 1 || data[i + 3] != 2)
            continue;
        const size_t length = data[i + 28] | (data[i + 29] << 8);
        if (i + 46 + length <= size)
            names.emplace_back(reinterpret_cast<const char*>(data + i + 46), length);
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 20)) // size 0 would open the window to the file's end
        return 0;
    osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 0; });
    {
        std::ofstream file(packPath(), std::ios::binary | std::ios::trunc);
        const std::string guard(kGuard, '\xAB');
        file << guard;
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        file << guard;
    }
    cZipReader pack;
    pack.Open(packPath().c_str(), kGuard, static_cast<int>(size));
    std::vector<char> bytes;
    for (std::string name : candidateNames(data, size)) {
        for (char& c : name)
            if (c == '/')
                c = '\\';
        if (!pack.HasEntry(name.c_str()))
            continue;
        const int entrySize = pack.GetEntrySize(name.c_str());
        if (entrySize <= 0 || static_cast<size_t>(entrySize) > size)
            __builtin_trap(); // indexed entries are non-empty and inside the window
        cFileBase* entry = pack.OpenEntry(name.c_str());
        if (!entry)
            continue; // its local header is not that of a stored entry inside the window
        bytes.assign(static_cast<size_t>(entrySize) + 8, '\0');
        if (entry->Read(bytes.data(), static_cast<int>(bytes.size())) != entrySize)
            __builtin_trap(); // an indexed entry reads whole, and no further
        const std::string input(reinterpret_cast<const char*>(data), size);
        if (input.find(std::string(bytes.data(), static_cast<size_t>(entrySize))) ==
            std::string::npos)
            __builtin_trap(); // the bytes come from inside the window
        entry->Release();
    }
    std::remove(packPath().c_str());
    osSetMessageBoxHook(nullptr);
    return 0;
}
