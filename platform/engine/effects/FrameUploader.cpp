#include "engine/effects/FrameUploader.h"

#include "engine/ProcException.h"
#include "engine/frames/BgraConverter.h"
#include "engine/frames/DataVideoOGL.h"

#include <utility>

namespace Korvel::FF {

FrameUploader::FrameUploader() : converter_(std::make_unique<BgraConverter>()) {}

FrameUploader::~FrameUploader() = default;

void FrameUploader::Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) {
    if (!frame || dynamic_cast<const Ogl::DataVideoOGL*>(frame.get()))
        return;
    const boost::intrusive_ptr<Proc::IDataVideo> bgra = ToBgra(frame, false, pool_, *converter_);
    FramePtr shared(av_frame_clone(&FrameOf(*bgra)));
    if (!shared)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_OUT_OF_MEMORY, "Can not upload a frame");
    frame = Ogl::DataVideoOGL::Wrap(std::move(shared), bgra->GetTime(), bgra->GetDuration());
}

}  // namespace Korvel::FF
