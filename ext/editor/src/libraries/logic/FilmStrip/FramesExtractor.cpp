#include "logic/FilmStrip/FramesExtractor.h"

#include "logic/FreezeFrame/StreamRequester.h"

#include <interface/Task/Cancel.h>
#include <interface/Task/Reporter.h>

#include <engine/IDataVideo.h>
#include <engine/IStreamVideo.h>

#include <boost/exception/diagnostic_information.hpp>

#include <glog/logging.h>

#include <stdexcept>

namespace FilmStrip {

FramesExtractor::FramesExtractor(boost::intrusive_ptr<Korvel::Proc::IStreamVideo> stream,
                                 std::vector<long long> times, std::unique_ptr<StreamRequester> requester)
    : stream_(std::move(stream)), times_(std::move(times)), requester_(std::move(requester)) {}

FramesExtractor::~FramesExtractor() = default;

void FramesExtractor::execute(Task::Object::Reporter* reporter) {
    try {
        reporter->report(0.0);
        if (!times_.empty() && !stream_)
            throw std::runtime_error("No stream to read frames from");
        for (std::size_t i = 0; i < times_.size(); ++i) {
            const long long time = times_[i];
            stream_->RequestSeek(time * 1000, nullptr);
            stream_->DoSeek();
            auto frame = stream_->Read();
            {
                std::lock_guard<std::mutex> lock(mutex_);
                results_[time] = std::move(frame);
            }
            // A cancel stops the reading between two frames.
            reporter->report(static_cast<double>(i + 1) / static_cast<double>(times_.size() + 1));
        }
        reporter->report(1.0);
        if (stream_)
            stream_->ReleaseInternalData();
    } catch (const std::exception& e) {
        LOG(ERROR) << "Error while reading frame from stream. Details:" << boost::diagnostic_information(e);
    }
}

FramesExtractor::Frames FramesExtractor::results() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return results_;
}

}  // namespace FilmStrip
