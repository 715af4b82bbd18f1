#include "engine/effects/AlphaEnvelope.h"

#include "engine/IDataVideo.h"

#include <algorithm>
#include <utility>

namespace Korvel::FF {

void AlphaEnvelope::Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) {
    if (!frame)
        return;
    const double factor = std::clamp(progressAt(frame->GetTime()), 0.0, 1.0);
    if (factor == 1.0) {
        if (auto kept = last_.Find(*frame)) {
            frame = std::move(kept);
            return;
        }
        const boost::intrusive_ptr<Proc::IDataVideo> bgra = ToBgra(frame, false, pool_, converter_);
        last_.Keep(*frame, *bgra);
        frame = bgra;
        return;
    }
    frame = ToBgra(frame, true, pool_, converter_);
    ScaleAlpha(*frame, factor);
}

}  // namespace Korvel::FF
