#include "engine/effects/ResizeEffect.h"

#include "engine/IDataVideo.h"

namespace Korvel::FF {

void ResizeEffect::Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) {
    if (frame)
        frame = resizer_.Resize(frame, settings_);
}

Conf::FrameInfo ResizeEffect::GetOutputFrameInfo(const Conf::FrameInfo& input) const {
    return settings_.GetOutputFrameSize(input);
}

}  // namespace Korvel::FF
