// Drawing one full 1080p BGRA picture over another, for the kinds of
// pictures composing meets: opaque layers, translucent ones, a title that
// covers little of the frame, and the worst case of translucent pixels over
// translucent ones.
#include <engine/frames/AlphaBlend.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int width = 1920;
constexpr int height = 1080;
constexpr int stride = width * 4;

enum Kind { Opaque, HalfOverOpaque, TitleOverOpaque, AnyOverAny };

void fill(std::vector<std::uint8_t>& pixels, std::mt19937& random, int alphaFrom, int alphaTo) {
    std::uniform_int_distribution<int> byte(0, 255), alpha(alphaFrom, alphaTo);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = std::uint8_t(byte(random));
        pixels[i + 1] = std::uint8_t(byte(random));
        pixels[i + 2] = std::uint8_t(byte(random));
        pixels[i + 3] = std::uint8_t(alpha(random));
    }
}

void blend1080p(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    std::vector<std::uint8_t> source(static_cast<std::size_t>(stride) * height);
    std::vector<std::uint8_t> target(source.size());
    std::mt19937 random(1);
    fill(source, random, kind == Opaque ? 255 : kind == HalfOverOpaque ? 128 : 0, kind == HalfOverOpaque ? 128 : 255);
    fill(target, random, kind == AnyOverAny ? 0 : 255, 255);
    if (kind == TitleOverOpaque) {
        // Clear everywhere but a band of text in the lower third, with
        // anti-aliased edges.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t& a = source[static_cast<std::size_t>(y) * stride + x * 4 + 3];
                const bool band = y >= 800 && y < 900 && x >= 300 && x < 1600;
                a = !band ? 0 : (x % 10 == 0 ? 128 : 255);
            }
    }
    const Korvel::FF::ConstBgraRows from{source.data(), stride, width, height};
    const Korvel::FF::MutableBgraRows to{target.data(), stride, width, height};
    for (auto _ : state) {
        Korvel::FF::BlendOver(from, to, 0, 0, 255);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}

// The floor: copying the picture's bytes.
void copy1080p(benchmark::State& state) {
    std::vector<std::uint8_t> source(static_cast<std::size_t>(stride) * height, 7);
    std::vector<std::uint8_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}

BENCHMARK(copy1080p)->Unit(benchmark::kMillisecond);
BENCHMARK(blend1080p)->ArgName("kind")->Arg(Opaque)->Arg(HalfOverOpaque)->Arg(TitleOverOpaque)->Arg(AnyOverAny)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
