#include "beatfinder/Fourier.h"

#include <boost/math/special_functions/round.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Fourier {

namespace {

constexpr double twoPi = 6.283185307179586476925286766559;

void window(double* w, int support) {
    if (support <= 0)
        return;
    const double scale = 0.54 * support;
    for (int i = 0; i < support; ++i)
        w[i] = (25.0 / 46.0 - 21.0 / 46.0 * std::cos(twoPi * i / support)) / scale;
}

}  // namespace

bool IsPowerOfTwo(unsigned int n) { return n >= 2 && (n & (n - 1)) == 0; }

unsigned int NumberOfBitsNeeded(unsigned int n) {
    if (n < 2)
        return 0;
    unsigned int bits = 0;
    while ((n & (1u << bits)) == 0)
        ++bits;
    return bits;
}

unsigned int ReverseBits(unsigned int index, unsigned int bits) {
    unsigned int reversed = 0;
    for (unsigned int i = 0; i < bits; ++i) {
        reversed = (reversed << 1) | (index & 1u);
        index >>= 1;
    }
    return reversed;
}

void fft(unsigned int n, bool inverse, const double* realIn, const double* imagIn, double* realOut, double* imagOut) {
    if (!IsPowerOfTwo(n) || !realIn || !realOut || !imagOut)
        return;
    const unsigned int bits = NumberOfBitsNeeded(n);
    for (unsigned int i = 0; i < n; ++i) {
        const unsigned int j = ReverseBits(i, bits);
        realOut[j] = realIn[i];
        imagOut[j] = imagIn ? imagIn[i] : 0.0;
    }
    for (unsigned int size = 2; size <= n; size <<= 1) {
        const unsigned int half = size / 2;
        // The recurrences below turn by +delta a step: forward runs backwards.
        const double delta = (inverse ? twoPi : -twoPi) / size;
        const double sm2 = std::sin(-2 * delta), sm1 = std::sin(-delta);
        const double cm2 = std::cos(-2 * delta), cm1 = std::cos(-delta);
        const double w = 2 * cm1;
        for (unsigned int block = 0; block < n; block += size) {
            double ar1 = cm1, ar2 = cm2, ai1 = sm1, ai2 = sm2;
            for (unsigned int j = block; j < block + half; ++j) {
                const double ar0 = w * ar1 - ar2;
                const double ai0 = w * ai1 - ai2;
                ar2 = ar1;
                ar1 = ar0;
                ai2 = ai1;
                ai1 = ai0;
                const unsigned int k = j + half;
                const double tr = ar0 * realOut[k] - ai0 * imagOut[k];
                const double ti = ar0 * imagOut[k] + ai0 * realOut[k];
                realOut[k] = realOut[j] - tr;
                imagOut[k] = imagOut[j] - ti;
                realOut[j] += tr;
                imagOut[j] += ti;
            }
        }
    }
    if (inverse)
        for (unsigned int i = 0; i < n; ++i) {
            realOut[i] /= n;
            imagOut[i] /= n;
        }
}

void fftPedantic(unsigned int n, bool inverse, const double* realIn, const double* imagIn, double* realOut,
                 double* imagOut) {
    const int stages = static_cast<int>(boost::math::round(std::log2(static_cast<double>(n))));
    if (realOut != realIn)
        std::copy(realIn, realIn + n, realOut);
    if (!imagIn)
        std::fill(imagOut, imagOut + n, 0.0);
    else if (imagOut != imagIn)
        std::copy(imagIn, imagIn + n, imagOut);
    unsigned int j = 0;
    for (unsigned int i = 0; i + 1 < n; ++i) {
        if (i < j) {
            std::swap(realOut[i], realOut[j]);
            std::swap(imagOut[i], imagOut[j]);
        }
        unsigned int k = n / 2;
        while (k >= 1 && k <= j) {
            j -= k;
            k /= 2;
        }
        j += k;
    }
    for (int s = 1; s <= stages; ++s) {
        const unsigned int m = 1u << s;
        const unsigned int half = m / 2;
        const double theta = twoPi / m;
        const double c = std::cos(theta);
        const double sn = inverse ? -std::sin(theta) : std::sin(theta);
        double wr = 1, wi = 0;
        for (unsigned int jj = 0; jj < half; ++jj) {
            for (unsigned int k = jj; k < n; k += m) {
                const double tr = wr * realOut[k + half] - wi * imagOut[k + half];
                const double ti = wr * imagOut[k + half] + wi * realOut[k + half];
                realOut[k + half] = realOut[k] - tr;
                imagOut[k + half] = imagOut[k] - ti;
                realOut[k] += tr;
                imagOut[k] += ti;
            }
            const double next = c * wr - sn * wi;
            wi = wi * c + wr * sn;
            wr = next;
        }
    }
}

void powerPhaseFFT(unsigned int n, const double* realIn, const double* imagIn, double* realOut, double* imagOut) {
    fftPedantic(n, false, realIn, imagIn, realOut, imagOut);
    for (unsigned int i = 0; i < n; ++i) {
        const double re = realOut[i], im = imagOut[i];
        imagOut[i] = std::atan2(im, re);
        realOut[i] = re * re + im * im;
    }
}

void magnitudePhaseFFT(unsigned int n, const double* realIn, const double* imagIn, double* realOut,
                       double* imagOut) {
    powerPhaseFFT(n, realIn, imagIn, realOut, imagOut);
    toMagnitude(n, realOut, realOut);
}

void toMagnitude(unsigned int n, const double* in, double* out) {
    for (unsigned int i = 0; i < n; ++i)
        out[i] = std::sqrt(in[i]);
}

void makeWindow(double* w, int size, int support) { window(w, std::min(support, size)); }

void hamming(double* w, int, int support) { window(w, support); }

double getFrequencyByIndex(unsigned int rate, unsigned int n, unsigned int k) {
    if (k >= n)
        return 0;
    if (k <= n / 2)
        return static_cast<double>(rate) * k / n;
    return -static_cast<double>(rate) * (n - k) / n;
}

}  // namespace Fourier
