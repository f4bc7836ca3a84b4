// Zip archives in memory: any bytes open (or not), walk and inflate every entry without a
// crash, a leak, a hang or a read outside the buffer; an entry that reads succeeds whole.
#include "engine/base/memAlloc.h"
#include "engine/files/zipApi.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    std::vector<uint8_t> buffer(data, data + size); // exactly the input: overreads show
    unzFile zip = zipOpenMemory(buffer.data(), buffer.size());
    if (!zip)
        return 0;
    char name[256];
    int entries = 0;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK && entries < 64;
         status = unzGoToNextFile(zip), ++entries) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) !=
            UNZ_OK)
            continue;
        if (unzOpenCurrentFile(zip) == UNZ_OK) {
            if (zipGetCurrentDataPos(zip) < 0)
                __builtin_trap(); // an open entry has a data position
            unzCloseCurrentFile(zip);
        }
        void* bytes = nullptr;
        const int read = zipReadEntry(zip, name, &bytes); // may move to an entry of that name
        if (read >= 0) {
            unz_file_info64 located;
            if (unzGetCurrentFileInfo64(zip, &located, nullptr, 0, nullptr, 0, nullptr, 0) !=
                    UNZ_OK ||
                static_cast<uint64_t>(read) != located.uncompressed_size)
                __builtin_trap(); // a successful read is the whole entry
            memFree(bytes);
        }
    }
    unzClose(zip);
    return 0;
}
