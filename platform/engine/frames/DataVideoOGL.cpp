#include "engine/frames/DataVideoOGL.h"

#include <stdexcept>
#include <utility>

namespace Korvel::Ogl {

boost::intrusive_ptr<DataVideoOGL> DataVideoOGL::Wrap(FF::FramePtr frame, long long time, long long duration) {
    if (!frame || frame->format != AV_PIX_FMT_BGRA)
        throw std::invalid_argument("DataVideoOGL");
    return new DataVideoOGL(std::move(frame), time, duration);
}

boost::intrusive_ptr<Proc::DataVideoFF> DataVideoOGL::Rewrap(FF::FramePtr frame, long long time,
                                                             long long duration) const {
    if (frame && frame->format == AV_PIX_FMT_BGRA)
        return Wrap(std::move(frame), time, duration);
    return DataVideoFF::Rewrap(std::move(frame), time, duration);
}

}  // namespace Korvel::Ogl
