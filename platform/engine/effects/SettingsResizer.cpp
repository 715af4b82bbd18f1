#include "engine/effects/SettingsResizer.h"

#include "engine/effects/ResizeLayout.h"

namespace Korvel::Proc {

Conf::FrameInfo SettingsResizer::GetOutputFrameSize(const Conf::FrameInfo& input) const {
    return FF::LayoutOf(*this, input).output;
}

}  // namespace Korvel::Proc
