#include "engine/source/MediaSource.h"

#include "engine/IFormatFile.h"

#include <utility>

namespace Korvel::FF {

MediaSource::MediaSource(boost::intrusive_ptr<const Conf::IFormatFile> format, long long duration,
                         std::vector<boost::intrusive_ptr<Proc::IStreamRaw>> streams)
    : format_(std::move(format)), duration_(duration), streams_(std::move(streams)) {}

boost::intrusive_ptr<const Conf::IFormatFile> MediaSource::GetFormatFile() const { return format_; }

boost::intrusive_ptr<Proc::IStreamRaw> MediaSource::GetStream(int index) const {
    return index >= 0 && index < GetStreamCount() ? streams_[index] : nullptr;
}

}  // namespace Korvel::FF
