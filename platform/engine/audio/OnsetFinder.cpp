#include "engine/audio/OnsetFinder.h"

#include "engine/IDataAudio.h"
#include "engine/SampleInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Korvel::Proc {

namespace {

// -40 dBFS, and 12 dB above the peak before.
constexpr double FLOOR = 0.01;
constexpr double RISE = 4;

double magnitude(unsigned char s) { return std::abs(static_cast<int>(s) - 128) / 128.0; }
double magnitude(short s) { return std::abs(static_cast<int>(s)) / 32768.0; }
double magnitude(int s) { return std::abs(static_cast<double>(s)) / 2147483648.0; }
double magnitude(float s) { return std::abs(s); }
double magnitude(double s) { return std::abs(s); }

// Raises each magnitude to that of one channel's sample: every `step`th
// value of `data` from value `first`.
template <class T>
void addChannel(const std::uint8_t* data, int first, int step, std::vector<double>& magnitudes) {
    const T* samples = reinterpret_cast<const T*>(data) + first;
    for (std::size_t i = 0; i < magnitudes.size(); ++i)
        magnitudes[i] = std::max(magnitudes[i], magnitude(samples[i * step]));
}

}  // namespace

int OnsetFinder::Find(const IDataAudio& block) {
    if (block.GetSampleRate() != rate_) {
        rate_ = block.GetSampleRate();
        binLength_ = std::max(1, rate_ / 200);
        Reset();
    }
    if (!measure(block))
        return -1;
    for (std::size_t i = 0; i < magnitudes_.size(); ++i) {
        const double m = magnitudes_[i];
        const double before = startBins_ < 2 ? std::max(newestPeak_, binPeak_) : windowPeak_;
        if (wait_ == 0 && m > FLOOR && m > RISE * before) {
            // The onset is where its rise above the floor and the peak before
            // begins, up to one bin earlier.
            const double rise = std::max(FLOOR, before);
            std::size_t first = i;
            while (first > 0 && i - first < static_cast<std::size_t>(binLength_) && magnitudes_[first - 1] > rise)
                --first;
            // The onset itself comes again.
            wait_ = BINS * binLength_;
            return static_cast<int>(first);
        }
        if (wait_ > 0)
            --wait_;
        binPeak_ = std::max(binPeak_, m);
        if (++binFill_ == binLength_)
            endBin();
    }
    return -1;
}

void OnsetFinder::Reset() {
    bins_.fill(0);
    nextBin_ = 0;
    windowPeak_ = 0;
    newestPeak_ = 0;
    binPeak_ = 0;
    binFill_ = 0;
    startBins_ = 0;
    wait_ = 1;
}

bool OnsetFinder::measure(const IDataAudio& block) {
    Conf::SampleInfo info;
    info.Init(block.GetSampleFormat(), block.GetSampleRate(), block.GetChannelLayout());
    const int channels = info.Channels();
    const int type = info.SampleType();
    if (channels <= 0 || type < Conf::SF_U8P || type > Conf::SF_DBLP)
        return false;
    const bool planar = info.IsPlanar();
    magnitudes_.assign(static_cast<std::size_t>(std::max(0, block.GetSampleCount())), 0.0);
    for (int c = 0; c < channels; ++c) {
        const std::uint8_t* data = planar ? block.GetData(c) : block.GetData(0);
        const int first = planar ? 0 : c;
        const int step = planar ? 1 : channels;
        switch (type) {
            case Conf::SF_U8P: addChannel<unsigned char>(data, first, step, magnitudes_); break;
            case Conf::SF_S16P: addChannel<short>(data, first, step, magnitudes_); break;
            case Conf::SF_S32P: addChannel<int>(data, first, step, magnitudes_); break;
            case Conf::SF_FLTP: addChannel<float>(data, first, step, magnitudes_); break;
            default: addChannel<double>(data, first, step, magnitudes_); break;
        }
    }
    return true;
}

void OnsetFinder::endBin() {
    bins_[nextBin_] = newestPeak_;
    nextBin_ = (nextBin_ + 1) % BINS;
    windowPeak_ = *std::max_element(bins_.begin(), bins_.end());
    newestPeak_ = binPeak_;
    binPeak_ = 0;
    binFill_ = 0;
    startBins_ = std::min(startBins_ + 1, 2);
}

}  // namespace Korvel::Proc
