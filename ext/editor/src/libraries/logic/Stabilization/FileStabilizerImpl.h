#pragma once

#include <logic/Stabilization/FileStabilizer.h>
#include <logic/Stabilization/JobFiles.h>

#include <interface/Stabilization/Object.h>
#include <interface/Types/String.h>

#include <engine/IProcessingEvents.h>
#include <engine/IStreamProcessor.h>

#include <util/Scheduler.h>

#include <boost/intrusive_ptr.hpp>

#include <mutex>
#include <optional>
#include <vector>

namespace Korvel::ClientAPI {
class IMediaSource;
}
namespace Korvel::Core {
class CoreManager;
}
namespace Korvel::Proc {
class IStreamAudio;
class IStreamRaw;
class IStreamVideo;
}  // namespace Korvel::Proc

namespace Stabilization {

// Stabilizes `duration` milliseconds of a source video from the parameters'
// source position on into an MP4 file (H.264, AAC) in the stabilized-files
// folder, in two passes over the same chain of engine filters: the analysis
// pass writes the motion to a transforms file beside the output, the
// transform pass encodes the stabilized frames into a temporary file that
// becomes the output only when the encode has reached its end. Progress: 0
// to 50 % analysis, 50 to 100 % transform, reported to the task from the
// GUI thread every 100 ms. An output that exists already is kept.
//
// Runs on a task worker; the stream processor calls the events on its own
// threads. Construct and destroy on the GUI thread.
class FileStabilizerImpl final : public FileStabilizer, public Korvel::Proc::IProcessingEvents {
public:
    // Keeps a copy of `parameters`; null uses the defaults.
    FileStabilizerImpl(const Types::String& path, int videoStreamIndex, int audioStreamIndex,
                       Korvel::Core::CoreManager& manager, const Object* parameters, long long duration);
    ~FileStabilizerImpl() override;

    void execute(Task::Object::Reporter* reporter) override;
    int errorCode() const override;
    const Types::String& filePathOutput() const override;
    int result() const override;

    void OnException(std::exception_ptr error) override;
    void OnProgress(int percent, long long, long long, int, int) override;
    void OnStart() override {}
    void OnPause() override {}
    void OnResume() override {}
    void OnStop() override;

private:
    struct Streams {
        boost::intrusive_ptr<Korvel::ClientAPI::IMediaSource> source;
        boost::intrusive_ptr<Korvel::Proc::IStreamVideo> video;
        std::vector<boost::intrusive_ptr<Korvel::Proc::IStreamAudio>> audio;
    };

    // The decoded streams of the file; with `applyFilters` cut to the part
    // and through the stabilizer. Empty when cancelled on the way.
    Streams createSourceStreams(const QString& path, int videoStreamIndex, int audioStreamIndex, bool applyFilters,
                                bool analysisPass);
    // Names the job's files after the first stream met.
    void determinePaths(const Korvel::ClientAPI::IMediaSource& source, const Korvel::Proc::IStreamRaw& stream);
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> applyResizer(
        const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& video);
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> applyStabilizer(
        const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& video, bool analysisPass);
    // Drops an output that cannot be opened as a video; true when one stays.
    bool keepExistingOutput();
    void analyse(const Streams& streams);
    void startStabilizing(const Streams& streams);
    // Logs `what` directly followed by the error's diagnostic information.
    void fail(const std::exception_ptr& error, const char* what);

    void setResult(int value);
    bool cancelled() const;
    void scheduleReport() { scheduler_.schedule(); }
    void reportProgress();
    // Waits for the processor, reports, then ends the job's files.
    void cleanup();

    const Types::String sourcePath_;
    const int videoStreamIndex_;
    const int audioStreamIndex_;
    Korvel::Core::CoreManager& manager_;
    // Without the paths, which the job does not read.
    const std::optional<Object> parameters_;
    const long long duration_;

    // Guards every member below.
    mutable std::mutex mutex_;
    JobFiles files_;
    boost::intrusive_ptr<Korvel::Proc::IStreamProcessor> processor_;
    Task::Object::Reporter* reporter_ = nullptr;
    int progress_ = 0;
    int pass_ = 0;
    int result_ = None;
    int errorCode_ = 0;

    Korvel::Util::Scheduler<FileStabilizerImpl> scheduler_{this, &FileStabilizerImpl::reportProgress, 100};
};

}  // namespace Stabilization
