#pragma once

#include <interface/Task/Executor.h>
#include <interface/Types/String.h>

#include <engine/IProcessingEvents.h>
#include <engine/IStreamAnalyzer.h>
#include <engine/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <mutex>

namespace VideoAnalysis {

class DHSVFrameAnalyzer;

// Scores the scene changes of the first video stream of a file on the
// task's worker thread. Progress goes to the task; a cancelled task stops
// the frame loop after its frame. A file that cannot be opened, has no video
// stream or fails while read ends the run as failed. No exception leaves
// execute.
class VideoAnalysisImpl : public Task::Object::Executor, public Korvel::Proc::IProcessingEvents {
public:
    // Throws what the engine's effect factory throws.
    explicit VideoAnalysisImpl(const Types::String& path);
    ~VideoAnalysisImpl() override;

    void execute(Task::Object::Reporter* reporter) override;
    // Whether the last run failed.
    bool failed() const;
    // Frame time in microseconds to score, of the frames analysed so far.
    std::map<long long, double> scores() const;

    void OnException(std::exception_ptr error) override;
    void OnProgress(int percent, long long, long long, int, int) override;
    void OnStart() override {}
    void OnPause() override {}
    void OnResume() override {}
    void OnStop() override {}

private:
    void fail(const std::exception& error);

    mutable std::mutex mutex_;  // guards reporter_, analyzer_ and failed_
    Task::Object::Reporter* reporter_ = nullptr;
    boost::intrusive_ptr<Korvel::Proc::IStreamAnalyzer<Korvel::Proc::IStreamVideo>> analyzer_;
    bool failed_ = false;
    const boost::intrusive_ptr<DHSVFrameAnalyzer> frames_;
    const Types::String path_;
};

}  // namespace VideoAnalysis
