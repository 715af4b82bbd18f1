#include "engine/compose/Retime.h"

#include "engine/ff/FFError.h"
#include "engine/frames/DataVideoFF.h"

namespace Korvel::FF {

boost::intrusive_ptr<Proc::IDataVideo> Retimed(boost::intrusive_ptr<Proc::IDataVideo> frame, long long time,
                                               long long duration) {
    if (frame->GetTime() == time && frame->GetDuration() == duration)
        return frame;
    if (frame->UseCount() > 1) {
        if (const auto* data = dynamic_cast<const Proc::DataVideoFF*>(frame.get())) {
            FramePtr shared(av_frame_clone(&data->GetAVFrame()));
            if (!shared)
                ThrowError(AVERROR(ENOMEM), "Can not share a frame");
            return Proc::DataVideoFF::Wrap(std::move(shared), time, duration);
        }
    }
    frame->SetTime(time);
    frame->SetDuration(duration);
    return frame;
}

}  // namespace Korvel::FF
