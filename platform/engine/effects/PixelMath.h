#pragma once

#include <engine/effects/RowSlices.h>
#include <engine/frames/AlphaBlend.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Small helpers that the pixel kernels share.
namespace Korvel::FF::Pixels {

constexpr double PI = 3.14159265358979323846;

inline std::uint8_t* At(const MutableBgraRows& rows, int x, int y) { return rows.data + y * rows.stride + x * 4; }
inline const std::uint8_t* At(const ConstBgraRows& rows, int x, int y) { return rows.data + y * rows.stride + x * 4; }

inline std::uint8_t Byte(double value) {
    return static_cast<std::uint8_t>(value <= 0 ? 0 : value >= 255 ? 255 : value + 0.5);
}
inline int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }
inline double Clamp(double value, double low, double high) {
    return std::isnan(value) ? low : std::min(std::max(value, low), high);
}

// Brightness of a BGRA pixel, 0 to 255.
inline int Luma(const std::uint8_t* p) { return (p[0] * 29 + p[1] * 150 + p[2] * 77) >> 8; }

// A well-mixed 32-bit hash of three numbers.
inline std::uint32_t Hash(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}
// A hash as a number from 0 to 1.
inline double Unit(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0) { return Hash(a, b, c) / 4294967296.0; }

// std::floor as an int without a library call; exact in int range (values
// beyond it, and NaN, give the lowest int).
inline int Floor(double value) {
    const int truncated = static_cast<int>(value);
    return truncated - (value < truncated && truncated != std::numeric_limits<int>::min());
}

// Copies the pixel of `in` nearest to (x, y), clamped to the picture.
inline void Sample(const ConstBgraRows& in, double x, double y, std::uint8_t* target) {
    const int sx = Clamp(Floor(x), 0, in.width - 1);
    const int sy = Clamp(Floor(y), 0, in.height - 1);
    std::memcpy(target, At(in, sx, sy), 4);
}

// Mixes `colour` (B, G, R) into a pixel by `amount` (0 to 1).
inline void Mix(std::uint8_t* p, double b, double g, double r, double amount) {
    p[0] = Byte(p[0] + (b - p[0]) * amount);
    p[1] = Byte(p[1] + (g - p[1]) * amount);
    p[2] = Byte(p[2] + (r - p[2]) * amount);
}

// Brightens a pixel by light (B, G, R, 0 to 255 each) in screen mode.
inline void Screen(std::uint8_t* p, double b, double g, double r) {
    p[0] = Byte(255 - (255 - p[0]) * (255 - Clamp(b, 0.0, 255.0)) / 255);
    p[1] = Byte(255 - (255 - p[1]) * (255 - Clamp(g, 0.0, 255.0)) / 255);
    p[2] = Byte(255 - (255 - p[2]) * (255 - Clamp(r, 0.0, 255.0)) / 255);
}

// Copies the whole of `in` to `out`.
inline void Copy(const ConstBgraRows& in, const MutableBgraRows& out) {
    for (int y = 0; y < in.height; ++y)
        std::memcpy(At(out, 0, y), At(in, 0, y), static_cast<std::size_t>(in.width) * 4);
}

// Runs f(y) for each of `rows` rows, spread over the cores: f may read
// what it likes but write only its own row of the output.
template <class F>
void ForEachRow(int rows, F f) {
    ForRowSlices(rows, [&](int from, int to) {
        for (int y = from; y < to; ++y)
            f(y);
    });
}

// Sets every pixel of `out` through f(x, y, source pixel, target pixel),
// the rows spread over the cores: f may read what it likes but write only
// its target pixel.
template <class F>
void ForEach(const ConstBgraRows& in, const MutableBgraRows& out, F f) {
    ForEachRow(in.height, [&](int y) {
        const std::uint8_t* source = At(in, 0, y);
        std::uint8_t* target = At(out, 0, y);
        for (int x = 0; x < in.width; ++x, source += 4, target += 4)
            f(x, y, source, target);
    });
}

}  // namespace Korvel::FF::Pixels
