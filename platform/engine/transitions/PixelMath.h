#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Korvel::FF::Pixels {

// a * (256 - weight) + b * weight over the four bytes of a pixel; weight 0
// to 256. Two bytes at a time in the 16-bit halves of a 32-bit word: each
// half's sum stays below 65536.
inline void Mix(std::uint8_t* out, const std::uint8_t* a, const std::uint8_t* b, int weight) {
    std::uint32_t pa;
    std::uint32_t pb;
    std::memcpy(&pa, a, 4);
    std::memcpy(&pb, b, 4);
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t w = weight;
    const std::uint32_t even =
        (((pa & 0x00FF00FFu) * keep + (pb & 0x00FF00FFu) * w + 0x00800080u) >> 8) & 0x00FF00FFu;
    const std::uint32_t odd = (((pa >> 8) & 0x00FF00FFu) * keep + ((pb >> 8) & 0x00FF00FFu) * w + 0x00800080u) &
                              0xFF00FF00u;
    const std::uint32_t mixed = even | odd;
    std::memcpy(out, &mixed, 4);
}

// The colour of a pixel times shade / 256, alpha kept.
inline void Shade(std::uint8_t* out, const std::uint8_t* in, int shade) {
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<std::uint8_t>((in[c] * shade + 128) >> 8);
    out[3] = in[3];
}

inline void Copy(std::uint8_t* out, const std::uint8_t* in) {
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    out[3] = in[3];
}

// Opaque black.
inline void Black(std::uint8_t* out) {
    out[0] = out[1] = out[2] = 0;
    out[3] = 255;
}

// The nearest integer, halves away from zero; inline, unlike the library's
// rounding functions, for use per pixel.
inline long long Round(double v) { return static_cast<long long>(v < 0 ? v - 0.5 : v + 0.5); }

// A fraction 0 to 1 as a weight 0 to 256.
inline int Weight(double fraction) { return static_cast<int>(Round(std::clamp(fraction, 0.0, 1.0) * 256)); }

inline double SmoothStep(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A pseudo-random fraction in [0, 1) of an integer, the same for the same
// integer everywhere.
inline double Hash(std::uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return (n & 0xffffffu) / 16777216.0;
}

}  // namespace Korvel::FF::Pixels
