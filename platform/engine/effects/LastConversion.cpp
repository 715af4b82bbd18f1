#include "engine/effects/LastConversion.h"

#include "engine/IDataVideo.h"
#include "engine/ProcException.h"
#include "engine/effects/VideoFrames.h"

#include <utility>

namespace Korvel::FF {

namespace {

FramePtr clone(const AVFrame& frame) {
    FramePtr copy(av_frame_clone(&frame));
    if (!copy)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_OUT_OF_MEMORY, "Can not pass a frame on");
    return copy;
}

}  // namespace

boost::intrusive_ptr<Proc::IDataVideo> LastConversion::Find(const Proc::IDataVideo& input) const {
    if (!input_ || !SameBuffers(FrameOf(input), *input_))
        return nullptr;
    return WrapLike(clone(*output_), input);
}

void LastConversion::Keep(const Proc::IDataVideo& input, const Proc::IDataVideo& output) {
    FramePtr keptInput = clone(FrameOf(input));
    output_ = clone(FrameOf(output));
    input_ = std::move(keptInput);
}

}  // namespace Korvel::FF
