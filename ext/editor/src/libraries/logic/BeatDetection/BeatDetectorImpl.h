#pragma once

#include <logic/BeatDetection/BeatDetector.h>

#include <engine/IProcessingEvents.h>

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <mutex>

namespace Korvel::Proc {
class IFilterFactory;
class IStreamAudio;
namespace BeatDetection {
class Analyzer;
}
}  // namespace Korvel::Proc

namespace BeatDetection {

// Runs the beat analyzer over an audio stream on the task's worker thread
// and follows its events: progress goes to the task, a cancelled task stops
// the analyzer, an error ends the run as failed. No exception leaves
// execute; a cancelled or failed run leaves an empty map.
class BeatDetectorImpl : public BeatDetector, public Korvel::Proc::IProcessingEvents {
public:
    // Throws what the analyzer's constructor throws.
    BeatDetectorImpl(boost::intrusive_ptr<Korvel::Proc::IStreamAudio> stream, Korvel::Proc::IFilterFactory& factory);
    ~BeatDetectorImpl() override;

    void execute(Task::Object::Reporter* reporter) override;
    int result() const override;
    std::map<long long, double> beats() const override;
    void pause() override;
    void resume() override;

    void OnException(std::exception_ptr error) override;
    void OnProgress(int percent, long long, long long, int, int) override;
    void OnStart() override {}
    void OnPause() override {}
    void OnResume() override {}
    void OnStop() override {}

protected:
    // Without an analyzer yet, for a detector that builds it in execute.
    BeatDetectorImpl();
    // Runs the analyzer; `reporter` is already set.
    void run();
    void setAnalyzer(boost::intrusive_ptr<Korvel::Proc::BeatDetection::Analyzer> analyzer);
    void setReporter(Task::Object::Reporter* reporter);
    void fail(const std::exception& error);
    void complete();

private:
    mutable std::mutex mutex_;  // guards everything below
    Task::Object::Reporter* reporter_ = nullptr;
    std::map<long long, double> beats_;
    int result_ = None;
    boost::intrusive_ptr<Korvel::Proc::BeatDetection::Analyzer> analyzer_;
};

}  // namespace BeatDetection
