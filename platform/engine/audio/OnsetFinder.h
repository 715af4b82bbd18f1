#pragma once

#include <array>
#include <vector>

namespace Korvel::Proc {

class IDataAudio;

// Finds the strong onsets of a stream fed block by block in order: a sample
// whose magnitude (the largest of its channels) is above -40 dBFS and more
// than four times the peak of the 50 ms before it, 50 ms or more after the
// last onset. The last 5 to 10 ms before it are left out, as they may hold
// the first samples of the same rise; near the start every sample since the
// start counts. An onset is told at the first sample of its rise above the
// floor and that peak, in the same block. The first sample is the start,
// never an onset. Takes the five common sample types, packed or planar;
// blocks of other types or of a layout the engine does not know give none.
class OnsetFinder {
public:
    // The index of the first onset in `block`, the next block of the
    // stream, or -1. Only the samples before the onset are taken in: the
    // onset starts the next block fed, and is not found again.
    int Find(const IDataAudio& block);
    // Starts anew, as after a seek.
    void Reset();

private:
    // Fills magnitudes_ with the block's samples; false for a block it
    // does not read.
    bool measure(const IDataAudio& block);
    void endBin();

    // Peaks of the samples in bins of 5 ms: ten bins, the one after them and
    // the current one.
    static constexpr int BINS = 10;
    std::array<double, BINS> bins_{};
    int nextBin_ = 0;
    double windowPeak_ = 0;
    double newestPeak_ = 0;
    double binPeak_ = 0;
    int binFill_ = 0;
    int binLength_ = 1;
    // Bins ended since the start, counted up to 2.
    int startBins_ = 0;
    int rate_ = 0;
    // Samples to take in before the next onset may come.
    int wait_ = 1;
    // The magnitude of each sample of the block, reused.
    std::vector<double> magnitudes_;
};

}  // namespace Korvel::Proc
