#pragma once

#include <beatfinder/BeatFinderExport.h>

#include <engine/IStreamProcessor.h>

#include <boost/intrusive_ptr.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace boost {
class thread;
}

namespace Korvel::Proc {
class IFilterFactory;
class IProcessingEvents;
class IStreamAudio;
}  // namespace Korvel::Proc

namespace Korvel::Proc::BeatDetection {

// Finds the beats of an audio stream on a thread of its own: the stream,
// taken to signed 16-bit mono at its own rate in chunks of 9.288 s, gives a
// spectral-flux onset curve (one value per 10 ms, rounded to whole samples, windows of about 46 ms),
// which is normalised and whose peaks become the beats: time in
// microseconds (where the peak's frame began in the input) to strength
// (above 0.35).
//
// A run: Start; OnStart, OnProgress every 100 analysis frames, then
// OnProgress(100) and OnStop, or OnException alone after a failure (the map
// is then empty). Pause holds the worker at its next chunk, Stop ends it
// there with an empty map and the ordinary end events. The worker stays
// joinable, and IsRunning true, until WaitUntilStopped or Beats joins it.
// Callers stop or wait for the analyzer before they drop their last
// reference, and never do either on the worker thread.
class BEATFINDER_EXPORT Analyzer : public IStreamProcessor {
public:
    // Builds the chain stream -> 16-bit mono -> chunks with the factory,
    // which is not kept. What the stream or the factory throws leaves the
    // constructor; a factory without those filters throws ProcException.
    Analyzer(boost::intrusive_ptr<IStreamAudio> stream, IFilterFactory& factory);
    ~Analyzer() override;

    // Throws ProcException "Thread is started already." while started.
    void Start() override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    void WaitUntilStopped() override;
    bool IsRunning() const override;
    // -1: progress comes as events only.
    int GetProgress() const override;
    // INT64_MIN: no position.
    long long GetPosition() const override;
    void SetEventsHandler(IProcessingEvents* handler) override;

    // Joins a started worker first; the map of the last run, empty before
    // any and after a stopped or failed one.
    std::map<long long, double> Beats();

    // The worker's body.
    void Thread();

    static constexpr double hopDuration = 0.01;
    static constexpr double windowDuration = 0.04644;
    static constexpr double peakThreshold = 0.35;
    static constexpr double decayRate = 0.84;
    static constexpr long long chunkDuration = 9288000;
    // The least rise of the onset curve over its neighbourhood that is a
    // beat, as a share of the frame's spectral magnitude: the curve is
    // normalised by its own deviation, which turns the small changes of a
    // steady tone or noise into peaks as tall as a drum's.
    static constexpr double leastRise = 0.15;
    // The frames after the first full window over whose second half a sound
    // that started with the input is asked whether it held the level of its
    // attack throughout; a hit fades at least once there, also in a fast
    // run of hits.
    static constexpr std::size_t holdFrames = 20;

private:
    void setPaused(bool paused);
    // The samples from one analysis frame to the next.
    long long hopSamples() const;
    // The samples of one analysis window, a power of two.
    long long windowSamples() const;
    // The onset curve of the whole input, the spectral magnitude of each of
    // its frames and the input sample at which each frame's read began, or
    // empty ones after Stop.
    void analyse(std::vector<double>& onsets, std::vector<double>& levels, std::vector<long long>& starts);
    // Drops the peaks of the normalised curve that rise too little over
    // their neighbourhood in `flux`, the curve before normalising, and a
    // sound at the very start that holds instead of fading.
    void dropSteadyPeaks(std::map<int, double>& peaks, const std::vector<double>& flux,
                         const std::vector<double>& levels, int width) const;

    // Set by the caller's thread, read by the worker and by Pause and Resume
    // on any thread.
    std::atomic<IProcessingEvents*> handler_{nullptr};
    std::unique_ptr<boost::thread> worker_;
    // Guards worker_: the run itself may stop it (from its events) while
    // Start is still storing it.
    boost::mutex workerMutex_;
    boost::intrusive_ptr<IStreamAudio> input_;
    boost::condition_variable pauseCondition_;
    // Guards changes of paused_ against the worker's check before it waits,
    // so that no wake-up is lost; held only for that.
    boost::mutex pauseMutex_;
    std::atomic<bool> paused_{false};
    std::atomic<bool> started_{false};
    int sampleRate_ = 0;
    // Written by the worker, read once it has been joined.
    std::map<long long, double> beats_;
};

}  // namespace Korvel::Proc::BeatDetection
