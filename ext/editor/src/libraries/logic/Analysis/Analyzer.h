#pragma once

#include <engine/IProcessingEvents.h>
#include <engine/IStreamAnalyzer.h>

#include <boost/intrusive_ptr.hpp>

#include <algorithm>
#include <atomic>
#include <climits>
#include <deque>
#include <exception>
#include <utility>

namespace Analysis {

// Reads a stream S from its start to its end on the caller's thread and
// hands every frame to its detectors in the order they were added. Events:
// OnStart, OnProgress whenever the whole percentage of frame time over the
// stream's duration changes (none for a stream without a duration), then
// OnProgress(100) and OnStop, or OnException alone when reading or a
// detector threw. Stop, from any thread, ends the loop after the current
// frame; a stopped analyzer stays stopped. Pause and Resume do nothing.
template <class S>
class Analyzer : public Korvel::Proc::IStreamAnalyzer<S> {
public:
    using Detector = typename Korvel::Proc::IStreamAnalyzer<S>::Detector;

    explicit Analyzer(boost::intrusive_ptr<S> stream) : stream_(std::move(stream)) {}

    void Start() override {
        running_ = true;
        struct Done {
            std::atomic<bool>& flag;
            ~Done() { flag = false; }
        } done{running_};
        if (handler_)
            handler_->OnStart();
        std::exception_ptr error;
        try {
            loop();
        } catch (const std::exception&) {
            error = std::current_exception();
        }
        if (handler_)
            handler_->ReportEnd(error);
    }
    void Pause() override {}
    void Resume() override {}
    void Stop() override {
        if (IsRunning())
            stop_ = true;
    }
    void WaitUntilStopped() override {}
    bool IsRunning() const override { return running_; }
    int GetProgress() const override { return -1; }
    long long GetPosition() const override { return LLONG_MIN; }
    void SetEventsHandler(Korvel::Proc::IProcessingEvents* handler) override { handler_ = handler; }
    void AddObjectDetector(const Detector& detector) override { detectors_.push_back(detector); }
    void RemoveObjectDetector(const Detector& detector) override {
        detectors_.erase(std::remove(detectors_.begin(), detectors_.end(), detector), detectors_.end());
    }

private:
    void loop() {
        stream_->RequestSeek(0, nullptr);
        stream_->DoSeek();
        const long long duration = stream_->GetDuration();
        int last = 0;
        while (auto frame = stream_->Read()) {
            for (const Detector& detector : detectors_)
                detector->Detect(frame);
            // A stream that states no duration gives no progress on the way.
            if (handler_ && duration > 0) {
                const int percent = static_cast<int>(std::max(0LL, frame->GetTime()) * 100 / duration);
                if (percent != last) {
                    last = percent;
                    handler_->OnProgress(percent, 0, 0, 0, 0);
                }
            }
            if (stop_)
                break;
        }
    }

    const boost::intrusive_ptr<S> stream_;
    std::deque<Detector> detectors_;
    Korvel::Proc::IProcessingEvents* handler_ = nullptr;
    std::atomic<bool> running_{false};
    std::atomic<bool> stop_{false};
};

}  // namespace Analysis
