#include "engine/streams/FrameStretch.h"

#include "engine/core/Property.h"

#include <basekit/Exception.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Korvel::Proc {

boost::intrusive_ptr<IStreamVideo> FrameStretch::Create(const boost::intrusive_ptr<IStreamVideo>& source,
                                                        long long duration) {
    return new FrameStretch(source, duration);
}

FrameStretch::FrameStretch(const boost::intrusive_ptr<IStreamVideo>& source, long long duration)
    : duration_(duration), source_(source) {
    if (!source_ || duration_ <= 0)
        BOOST_THROW_EXCEPTION(Korvel::AddStack<std::invalid_argument>("FrameStretch"));
}

void FrameStretch::RequestSeek(long long time, boost::intrusive_ptr<IStream> observer) {
    position_ = std::clamp(time, 0LL, duration_);
    source_->RequestSeek(0, std::move(observer));
}

Core::Property FrameStretch::GetStatistic() const { return source_->GetStatistic(); }

void FrameStretch::ReleaseInternalData() {
    position_ = 0;
    source_->ReleaseInternalData();
}

boost::intrusive_ptr<IDataVideo> FrameStretch::Read() {
    if (position_ == duration_)
        return nullptr;
    boost::intrusive_ptr<IDataVideo> frame = source_->Read();
    if (!frame) {
        position_ = duration_;
        return nullptr;
    }
    frame->SetTime(position_);
    frame->SetDuration(duration_ - position_);
    position_ = duration_;
    return frame;
}

}  // namespace Korvel::Proc
