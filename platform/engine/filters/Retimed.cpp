#include "engine/filters/Retimed.h"

#include "engine/IDataAudio.h"
#include "engine/ProcException.h"
#include "engine/ff/FFError.h"
#include "engine/frames/DataVideoFF.h"

namespace Korvel::FF {

boost::intrusive_ptr<Proc::IDataVideo> Retimed(const boost::intrusive_ptr<Proc::IDataVideo>& data, long long time,
                                               long long duration) {
    if (data->GetTime() == time && data->GetDuration() == duration)
        return data;
    const auto* frame = dynamic_cast<const Proc::DataVideoFF*>(data.get());
    if (!frame)
        KORVEL_THROW_PROC(Proc::FilterException(), Proc::TE_UNKNOWN, "Only the engine's own frames can be retimed");
    FramePtr copy(av_frame_clone(&frame->GetAVFrame()));
    if (!copy)
        ThrowError(AVERROR(ENOMEM), "Can not retime a frame");
    return Proc::DataVideoFF::Wrap(std::move(copy), time, duration);
}

boost::intrusive_ptr<Proc::IDataAudio> Retimed(const boost::intrusive_ptr<Proc::IDataAudio>& data, long long time,
                                               long long duration) {
    if (data->GetTime() == time && data->GetDuration() == duration)
        return data;
    boost::intrusive_ptr<Proc::IDataAudio> copy = data->Copy(0);
    copy->SetTime(time);
    copy->SetDuration(duration);
    return copy;
}

boost::intrusive_ptr<Proc::IDataAudio> FirstSamples(const boost::intrusive_ptr<Proc::IDataAudio>& block, int count) {
    if (count >= block->GetSampleCount())
        return block;
    boost::intrusive_ptr<Proc::IDataAudio> copy = block->Copy(0);
    copy->SetSampleCount(count);
    return copy;
}

}  // namespace Korvel::FF
