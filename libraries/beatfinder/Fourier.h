#pragma once

#include <beatfinder/BeatFinderExport.h>

// Discrete Fourier transforms of power-of-two length and what is made of
// them. Every function works on arrays of doubles that the caller owns,
// allocates nothing, keeps no state and may run on any thread. In every
// transform the real and imaginary arrays hold n values; imagIn may be null
// and then counts as all zeros.
namespace Fourier {

// False for n < 2, else whether n is a power of two.
BEATFINDER_EXPORT bool IsPowerOfTwo(unsigned int n);
// 0 for n < 2, else the position of the lowest set bit (log2 n for a power of two).
BEATFINDER_EXPORT unsigned int NumberOfBitsNeeded(unsigned int n);
// The lowest `bits` bits of index in reverse order.
BEATFINDER_EXPORT unsigned int ReverseBits(unsigned int index, unsigned int bits);

// X[k] = sum x[m] e^(-2 pi i mk / n); the inverse divides by n. Does nothing
// when n is not a power of two of at least 2 or realIn, realOut or imagOut
// is null. The outputs must be other arrays than the inputs.
BEATFINDER_EXPORT void fft(unsigned int n, bool inverse, const double* realIn, const double* imagIn, double* realOut,
                           double* imagOut);
// X[k] = sum x[m] e^(+2 pi i mk / n) (the conjugate of fft's for real
// input, with the same magnitudes), never scaled; no checks: n must be a
// power of two. Inputs and outputs may be the same arrays.
BEATFINDER_EXPORT void fftPedantic(unsigned int n, bool inverse, const double* realIn, const double* imagIn,
                                   double* realOut, double* imagOut);
// fftPedantic forward, then realOut = re^2 + im^2 and imagOut = atan2(im, re).
BEATFINDER_EXPORT void powerPhaseFFT(unsigned int n, const double* realIn, const double* imagIn, double* realOut,
                                     double* imagOut);
// As powerPhaseFFT with realOut = sqrt(re^2 + im^2).
BEATFINDER_EXPORT void magnitudePhaseFFT(unsigned int n, const double* realIn, const double* imagIn, double* realOut,
                                         double* imagOut);
// out[i] = sqrt(in[i]) for i < n.
BEATFINDER_EXPORT void toMagnitude(unsigned int n, const double* in, double* out);
// A Hamming-shaped window of min(support, size) values written from w[0]:
// w[i] = (25/46 - 21/46 cos(2 pi i / s)) / (0.54 s). Nothing for s <= 0.
BEATFINDER_EXPORT void makeWindow(double* w, int size, int support);
// The same window of `support` values, whatever `size`.
BEATFINDER_EXPORT void hamming(double* w, int size, int support);
// The frequency of bin k of an n-point transform at `rate`: negative above
// the middle, 0 for k >= n.
BEATFINDER_EXPORT double getFrequencyByIndex(unsigned int rate, unsigned int n, unsigned int k);

}  // namespace Fourier
