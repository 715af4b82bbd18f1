#pragma once

// Audio of known beats for the analyzer's tests, and a handler that records
// the analyzer's events.

#include <engine/IProcessingEvents.h>

#include <boost/intrusive_ptr.hpp>

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Korvel::Proc {
class IStreamAudio;
}

namespace BeatTests {

// A stereo 16-bit WAV at `rate` of `seconds` whose clicks (5 ms of a 2 kHz
// tone) start at 0.5 s and then every 60 / bpm seconds, over `bed`, an
// ffmpeg expression of t that plays throughout (none when empty).
std::string ClickTrack(int bpm, int rate, int seconds, const std::string& bed = {});
// The click times in microseconds.
std::vector<long long> ClickTimes(int bpm, int seconds);
// The decoded first audio stream of a file.
boost::intrusive_ptr<Korvel::Proc::IStreamAudio> DecodedAudio(const std::string& path);

// Records the events of a run by name; `onProgress` runs inside OnProgress.
class Events : public Korvel::Proc::IProcessingEvents {
public:
    void OnException(std::exception_ptr error) override;
    void OnProgress(int percent, long long, long long, int, int) override;
    void OnStart() override { add("start"); }
    void OnPause() override { add("pause"); }
    void OnResume() override { add("resume"); }
    void OnStop() override { add("stop"); }

    std::vector<std::string> names() const;
    std::vector<int> percents() const;
    // Blocks until an event of that name came.
    void waitFor(const std::string& name);

    std::function<void(int)> onProgress;

private:
    void add(const std::string& name);

    mutable std::mutex mutex_;  // guards names_ and percents_
    std::condition_variable changed_;
    std::vector<std::string> names_;
    std::vector<int> percents_;
};

}  // namespace BeatTests
