// Helpers of the drawing benchmarks: test images written as PNG files, frame clocks, process
// counters (CPU time, page faults) and medians.
#pragma once

#include <png.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

// Writes width x height ARGB pixels (0xAARRGGBB) as an RGBA PNG file.
inline bool benchWritePng(const std::string& path, int width, int height,
                          const std::vector<uint32_t>& argb)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, uint32_t(width), uint32_t(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t c = argb[size_t(y) * size_t(width) + size_t(x)];
            row[size_t(x) * 4 + 0] = uint8_t(c >> 16);
            row[size_t(x) * 4 + 1] = uint8_t(c >> 8);
            row[size_t(x) * 4 + 2] = uint8_t(c);
            row[size_t(x) * 4 + 3] = uint8_t(c >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// Wall-clock milliseconds since an arbitrary start.
inline double benchNowMs()
{
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// CPU time of the calling thread, milliseconds.
inline double benchThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// CPU time of the whole process (every thread, the driver's too) and its minor page faults.
struct sBenchUsage {
    double cpuMs;
    long faults;
};
inline sBenchUsage benchProcessUsage()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const double cpu = double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
                       double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    return sBenchUsage{cpu, u.ru_minflt};
}

inline double benchMedian(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}
