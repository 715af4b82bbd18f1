#include "engine/effects/AlphaEnvelope.h"

#include "engine/IDataVideo.h"

#include <algorithm>

namespace Korvel::FF {

void AlphaEnvelope::Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) {
    if (!frame)
        return;
    const double factor = std::clamp(progressAt(frame->GetTime()), 0.0, 1.0);
    frame = ToBgra(frame, factor < 1.0, pool_, converter_);
    if (factor < 1.0)
        ScaleAlpha(*frame, factor);
}

}  // namespace Korvel::FF
