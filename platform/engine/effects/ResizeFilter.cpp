#include "engine/effects/ResizeFilter.h"

#include "engine/core/Property.h"
#include "engine/effects/VideoFrames.h"

#include <utility>

namespace Korvel::FF {

ResizeFilter::ResizeFilter(boost::intrusive_ptr<Proc::IStreamVideo> source, const Proc::SettingsResizer& settings)
    : FilterStream(std::move(source)), settings_(settings) {}

boost::intrusive_ptr<Proc::IDataVideo> ResizeFilter::Read() {
    if (IsTerminated())
        return nullptr;
    boost::intrusive_ptr<Proc::IDataVideo> frame = source_->Read();
    return frame ? resizer_.Resize(frame, settings_) : nullptr;
}

boost::intrusive_ptr<const Conf::IFormatCodecVideo> ResizeFilter::GetFormatCodec() const {
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> format = source_->GetFormatCodec();
    return format ? WithFrameInfo(format, settings_.GetOutputFrameSize(format->GetFrameInfo())) : format;
}

}  // namespace Korvel::FF
