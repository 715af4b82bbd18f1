#include "engine/filters/Deinterlace.h"

#include "engine/ProcException.h"
#include "engine/SettingsDeinterlace.h"
#include "engine/ff/FFError.h"
#include "engine/frames/DataVideoFF.h"

#include <glog/logging.h>

#include <string>
#include <utility>

namespace Korvel::FF {

Deinterlace::Deinterlace(boost::intrusive_ptr<Proc::IStreamVideo> source, const Proc::SettingsDeinterlace& settings)
    : FilterStream(std::move(source)), mode_(settings.mode), deint_(settings.deint) {}

Deinterlace::~Deinterlace() = default;

long long Deinterlace::GetPosition() {
    if (!ready_.empty())
        return ready_.front()->GetTime();
    return lastEnd_ >= 0 ? lastEnd_ : source_->GetPosition();
}

void Deinterlace::DoSeek() {
    source_->DoSeek();
    reset();
}

void Deinterlace::ReleaseInternalData() {
    reset();
    source_->ReleaseInternalData();
}

void Deinterlace::reset() {
    graph_.Reset();
    ready_.clear();
    sourceEnded_ = false;
    lastEnd_ = -1;
}

void Deinterlace::build(const AVFrame& frame) {
    const std::string yadif = "mode=" + std::to_string(mode_) + ":parity=auto:deint=" + std::to_string(deint_);
    const int error = graph_.Build(frame, "yadif", yadif, false);
    if (error == AVERROR(ENOMEM))
        ThrowError(error, "Can not build the deinterlacing filter");
    if (error < 0)
        VLOG(1) << "Frames of pixel format " << frame.format << " pass without deinterlacing: " << ErrorText(error);
}

void Deinterlace::collect() {
    while (FramePtr frame = graph_.Pull("Deinterlacing failed")) {
        const long long time = frame->pts;
        // The frame keeps the duration of its source frame, in microseconds;
        // a field is half of it.
        const long long duration = mode_ == 1 ? frame->pkt_duration / 2 : frame->pkt_duration;
        ready_.push_back(Proc::DataVideoFF::Wrap(std::move(frame), time, duration));
    }
}

void Deinterlace::drain() {
    if (graph_.IsBuilt()) {
        graph_.Push(nullptr, 0, 0, "Deinterlacing failed");
        collect();
    }
    graph_.Reset();
}

void Deinterlace::push(const boost::intrusive_ptr<Proc::IDataVideo>& input) {
    const auto* data = dynamic_cast<const Proc::DataVideoFF*>(input.get());
    if (!data)
        KORVEL_THROW_PROC(Proc::FilterException(), Proc::TE_UNKNOWN,
                          "The deinterlacing filter takes only the engine's own frames");
    const AVFrame& frame = data->GetAVFrame();
    if (!graph_.Fits(frame)) {
        drain();
        build(frame);
    }
    if (!graph_.IsBuilt()) {
        ready_.push_back(input);
        return;
    }
    graph_.Push(&frame, data->GetTime(), data->GetDuration(), "Deinterlacing failed");
    collect();
}

boost::intrusive_ptr<Proc::IDataVideo> Deinterlace::Read() {
    while (ready_.empty() && !IsTerminated()) {
        if (sourceEnded_)
            return nullptr;
        boost::intrusive_ptr<Proc::IDataVideo> frame = source_->Read();
        if (!frame) {
            sourceEnded_ = true;
            drain();
            continue;
        }
        push(frame);
    }
    if (ready_.empty())
        return nullptr;
    boost::intrusive_ptr<Proc::IDataVideo> frame = std::move(ready_.front());
    ready_.pop_front();
    lastEnd_ = frame->GetTime() + frame->GetDuration();
    return frame;
}

}  // namespace Korvel::FF
