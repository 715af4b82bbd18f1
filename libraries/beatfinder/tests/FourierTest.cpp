#include <beatfinder/Fourier.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<double> signal(unsigned int n) {
    std::vector<double> x(n);
    for (unsigned int i = 0; i < n; ++i)
        x[i] = std::sin(0.3 * i) + 0.5 * std::cos(1.7 * i) + (i % 3) * 0.25;
    return x;
}

TEST(FourierTest, BitHelpers) {
    EXPECT_FALSE(Fourier::IsPowerOfTwo(0));
    EXPECT_FALSE(Fourier::IsPowerOfTwo(1));
    EXPECT_TRUE(Fourier::IsPowerOfTwo(2));
    EXPECT_FALSE(Fourier::IsPowerOfTwo(6));
    EXPECT_TRUE(Fourier::IsPowerOfTwo(2048));
    EXPECT_EQ(Fourier::NumberOfBitsNeeded(1), 0u);
    EXPECT_EQ(Fourier::NumberOfBitsNeeded(2048), 11u);
    EXPECT_EQ(Fourier::NumberOfBitsNeeded(12), 2u);
    EXPECT_EQ(Fourier::ReverseBits(0b0011, 4), 0b1100u);
    EXPECT_EQ(Fourier::ReverseBits(0b110011, 4), 0b1100u) << "higher bits are ignored";
    EXPECT_EQ(Fourier::ReverseBits(7, 0), 0u);
}

TEST(FourierTest, FftMatchesTheDefinitionAndInvertsBack) {
    const unsigned int n = 16;
    const auto x = signal(n);
    std::vector<double> re(n), im(n), back(n), backIm(n);
    Fourier::fft(n, false, x.data(), nullptr, re.data(), im.data());
    for (unsigned int k = 0; k < n; ++k) {
        double sr = 0, si = 0;
        for (unsigned int m = 0; m < n; ++m) {
            sr += x[m] * std::cos(2 * M_PI * m * k / n);
            si -= x[m] * std::sin(2 * M_PI * m * k / n);
        }
        EXPECT_NEAR(re[k], sr, 1e-9) << k;
        EXPECT_NEAR(im[k], si, 1e-9) << k;
    }
    Fourier::fft(n, true, re.data(), im.data(), back.data(), backIm.data());
    for (unsigned int i = 0; i < n; ++i) {
        EXPECT_NEAR(back[i], x[i], 1e-12);
        EXPECT_NEAR(backIm[i], 0, 1e-12);
    }
}

TEST(FourierTest, FftLeavesOutputsAloneForBadArguments) {
    const auto x = signal(8);
    std::vector<double> re(8, 7.0), im(8, 7.0);
    Fourier::fft(6, false, x.data(), nullptr, re.data(), im.data());
    Fourier::fft(8, false, x.data(), nullptr, nullptr, im.data());
    EXPECT_EQ(re, std::vector<double>(8, 7.0));
    EXPECT_EQ(im, std::vector<double>(8, 7.0));
}

TEST(FourierTest, PedanticFftHasTheSamePowersAndOppositePhasesInPlace) {
    const unsigned int n = 512;
    const auto x = signal(n);
    std::vector<double> re(n), im(n);
    Fourier::fft(n, false, x.data(), nullptr, re.data(), im.data());
    std::vector<double> power = x, phase(n, 0.0);
    Fourier::powerPhaseFFT(n, power.data(), phase.data(), power.data(), phase.data());
    std::vector<double> magnitude = x, phase2(n, 0.0);
    Fourier::magnitudePhaseFFT(n, magnitude.data(), nullptr, magnitude.data(), phase2.data());
    for (unsigned int k = 0; k < n; ++k) {
        const double p = re[k] * re[k] + im[k] * im[k];
        EXPECT_NEAR(power[k], p, 1e-7 * (1 + p)) << k;
        EXPECT_NEAR(magnitude[k], std::sqrt(p), 1e-7 * (1 + p)) << k;
        if (std::sqrt(p) > 1e-6 && std::abs(im[k]) > 1e-6) {
            EXPECT_NEAR(phase[k], -std::atan2(im[k], re[k]), 1e-7) << k;
        }
    }
}

TEST(FourierTest, WindowsAndFrequencies) {
    std::vector<double> w(8, -1.0);
    Fourier::makeWindow(w.data(), 4, 8);
    EXPECT_EQ(std::count(w.begin(), w.end(), -1.0), 4) << "support limited to the size";
    EXPECT_NEAR(w[0], (25.0 / 46 - 21.0 / 46) / (0.54 * 4), 1e-15);
    EXPECT_NEAR(w[2], (25.0 / 46 + 21.0 / 46) / (0.54 * 4), 1e-15);
    std::fill(w.begin(), w.end(), -1.0);
    Fourier::hamming(w.data(), 4, 8);
    EXPECT_EQ(std::count(w.begin(), w.end(), -1.0), 0);
    EXPECT_EQ(Fourier::getFrequencyByIndex(44100, 2048, 1024), 22050);
    EXPECT_EQ(Fourier::getFrequencyByIndex(44100, 2048, 1025), -22028.466796875);
    EXPECT_EQ(Fourier::getFrequencyByIndex(44100, 2048, 2048), 0);
}

}  // namespace
