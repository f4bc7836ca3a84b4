// Fuzz target: the per-user files (players list, profile, scores) read, saved and read back; the
// read-back must equal the first reading (userFilesRoundTrip.h). The input holds the three files
// separated by zero bytes. Regression inputs: tests/fuzz/fuzz_user_files/ (replayed by the
// game/model tests).
//
// The target runs in a folder of its own (made the working folder); the user folder is "user".
#include "fuzz_temp.h"
#include "platform/os/osMessageBox.h"
#include "tests/fuzz/userFilesRoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool PrepareUserFolder()
{
    // The system's temporary folder ($TMPDIR: a memory file system makes the saves' syncs cheap).
    if (!fuzzEnterTempFolder("fuzz-user-files"))
        return false;
    osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return OS_IDOK; });
    profileSetUserFolder("user");
    profileInit();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = PrepareUserFolder();
    if (!ready || size > (1u << 14))
        return 0;
    const std::string mismatch =
        userFilesRoundTrip(std::string(reinterpret_cast<const char*>(data), size));
    if (!mismatch.empty()) {
        std::fprintf(stderr, "%s\n", mismatch.c_str());
        __builtin_trap();
    }
    return 0;
}
