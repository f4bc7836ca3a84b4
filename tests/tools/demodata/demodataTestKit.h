// Helpers of the demodata tests: files read back, images decoded by the engine's readers,
// and a temporary folder per test.
#pragma once

#include "engine/base/memAlloc.h"
#include "engine/graphics/imgFactory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

inline std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The file through the reader its name picks; none when it does not decode.
inline std::unique_ptr<cFileImage> readImage(const std::filesystem::path& path)
{
    const std::string bytes = readText(path);
    void* buffer = memAlloc(bytes.size());
    std::memcpy(buffer, bytes.data(), bytes.size());
    return std::unique_ptr<cFileImage>(
        imgOpenFromMemory(path.string().c_str(), buffer, static_cast<int>(bytes.size())));
}

inline uint32_t pixelAt(cFileImage& image, int x, int y)
{
    uint32_t argb = 0;
    EXPECT_EQ(image.BlitTo(sImgRect{x, y, 1, 1}, sImgTarget{&argb, 0, 0, 4, 4}, kTexFormatA8R8G8B8),
              0);
    return argb;
}

// A fresh folder named after the running test and the process, removed at the end.
struct TempDir {
    std::filesystem::path path;
    TempDir()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("demodata_test_" + std::to_string(getpid()) + "_" + test->test_suite_name() +
                "_" + test->name());
        std::filesystem::remove_all(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};
