// The same frame comes out byte for byte whatever number of threads llvmpipe rasterizes with.
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

// Runs the frame program in a shell with the thread count set for that command alone. The output
// is read to its end before pclose collects the exit status; a pipe that fails to open or a
// non-zero status gives an empty string.
std::string FrameHash(const char* threads)
{
    const std::string command = std::string("LP_NUM_THREADS=") + threads + " SDL_VIDEODRIVER=offscreen '" +
                                RENDER_FRAME_HASH + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "";
    std::array<char, 64> line{};
    std::string out;
    while (std::fgets(line.data(), int(line.size()), pipe)) out += line.data();
    return pclose(pipe) == 0 ? out : "";
}

TEST(GLThreads, FrameIsIdenticalAcrossRasterizerThreadCounts)
{
    const std::string single = FrameHash("0");
    // Without this check, runs that all failed would compare equal as empty strings.
    ASSERT_EQ(single.size(), 17u) << "the frame program failed";
    for (const char* n : {"1", "3", "8"}) EXPECT_EQ(FrameHash(n), single) << n << " threads";
}

} // namespace
