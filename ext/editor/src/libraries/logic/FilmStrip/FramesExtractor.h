#pragma once

#include <interface/Task/Executor.h>

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

class StreamRequester;

namespace Korvel::Proc {
class IDataVideo;
class IStreamVideo;
}  // namespace Korvel::Proc

namespace FilmStrip {

// Reads the frames of a film strip at its times from a prepared stream, on
// a worker of the task queue. It holds the stream, and the requester that
// keeps the stream in use, until the task queue deletes it, which happens
// only once the worker has let go of it.
class FramesExtractor : public Task::Object::Executor {
public:
    using Frames = std::map<long long, boost::intrusive_ptr<Korvel::Proc::IDataVideo>>;

    FramesExtractor(boost::intrusive_ptr<Korvel::Proc::IStreamVideo> stream, std::vector<long long> times,
                    std::unique_ptr<StreamRequester> requester);
    // Gives the stream back; on the GUI thread.
    ~FramesExtractor() override;

    void execute(Task::Object::Reporter* reporter) override;

    // The frames read so far by time (ms).
    Frames results() const;

private:
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> stream_;
    const std::vector<long long> times_;
    std::unique_ptr<StreamRequester> requester_;
    mutable std::mutex mutex_;
    Frames results_;
};

}  // namespace FilmStrip
