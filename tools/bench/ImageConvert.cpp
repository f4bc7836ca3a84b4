// Image conversion throughput: a 1024 x 1024 RGBA image (a PNG reader's pixels) into an
// A8R8G8B8 page, and a few other common pairs. items_per_second is pixels per second
// (aim for RGBA -> A8R8G8B8: 200 Mpixel/s or more).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/graphics/cFileImage.h"
#include "engine/graphics/imgConvert.h"

namespace {

constexpr int kSide = 1024;

void convert(benchmark::State& state, const sTextureFormat& from, const sTextureFormat& to)
{
    const int sb = static_cast<int>(from.bytesPerPixel), tb = static_cast<int>(to.bytesPerPixel);
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * sb);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 31 + (i >> 10));
    std::vector<uint8_t> palette(768);
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = static_cast<uint8_t>(i);
    std::vector<uint8_t> page(static_cast<size_t>(kSide) * kSide * tb);
    const sImgSource src{pixels.data(), kSide, kSide, kSide * sb, from, palette.data()};
    const sImgTarget target{page.data(), 0, 0, tb, kSide * tb};
    for (auto _ : state) {
        imgConvert(src, sImgRect{0, 0, kSide, kSide}, target, to);
        benchmark::DoNotOptimize(page.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

} // namespace

BENCHMARK_CAPTURE(convert, RGBA_to_A8R8G8B8, kImgLayoutRGBA, kTexFormatA8R8G8B8);
BENCHMARK_CAPTURE(convert, RGB_to_X8R8G8B8, kImgLayoutRGB, kTexFormatX8R8G8B8);
BENCHMARK_CAPTURE(convert, BGRA_to_A4R4G4B4, kImgLayoutBGRA, kTexFormatA4R4G4B4);
BENCHMARK_CAPTURE(convert, Indexed_to_A8R8G8B8, kImgLayoutIndexed, kTexFormatA8R8G8B8);
