#include "logic/Overlay/StreamSeekCache.h"

#include <basekit/Exception.h>
#include <engine/core/Property.h>

#include <stdexcept>
#include <utility>

namespace Korvel::Proc {

namespace {

// The furthest a frame's end may lie beyond the kept frame's start to be
// reached by reading forward, in microseconds.
constexpr long long READ_FORWARD_SPAN = 1999999;

}  // namespace

StreamSeekCache::StreamSeekCache(const boost::intrusive_ptr<IStreamVideo>& source) : source_(source) {
    if (!source_)
        BOOST_THROW_EXCEPTION(Korvel::AddStack<std::invalid_argument>("StreamSeekCache"));
}

StreamSeekCache::~StreamSeekCache() = default;

long long StreamSeekCache::GetPosition() {
    return cachedFrame_ ? cachedFrame_->GetTime() : source_->GetPosition();
}

bool StreamSeekCache::withinReadForward(long long position) const {
    const long long time = cachedFrame_->GetTime();
    return time <= position && position - time <= READ_FORWARD_SPAN - cachedFrame_->GetDuration();
}

void StreamSeekCache::RequestSeek(long long position, boost::intrusive_ptr<IStream> stream) {
    // The latest request replaces one still pending.
    if (cachedFrame_ && cachedFrame_->GetTime() <= position &&
        position < cachedFrame_->GetTime() + cachedFrame_->GetDuration()) {
        readForward_ = false;
        target_ = 0;
        return;
    }
    if (cachedFrame_ && withinReadForward(position)) {
        readForward_ = true;
        target_ = position;
        return;
    }
    source_->RequestSeek(position, std::move(stream));
    seekPending_ = true;
    readForward_ = false;
    target_ = 0;
    cachedFrame_.reset();
}

void StreamSeekCache::DoSeek() {
    if (seekPending_) {
        source_->DoSeek();
        cachedFrame_ = source_->Read();
    }
    if (readForward_) {
        while (boost::intrusive_ptr<IDataVideo> frame = source_->Read()) {
            if (frame->GetTime() + frame->GetDuration() > target_) {
                cachedFrame_ = std::move(frame);
                break;
            }
        }
    }
    seekPending_ = false;
    readForward_ = false;
    target_ = 0;
}

Core::Property StreamSeekCache::GetStatistic() const { return source_->GetStatistic(); }

void StreamSeekCache::ReleaseInternalData() {
    cachedFrame_.reset();
    source_->ReleaseInternalData();
}

}  // namespace Korvel::Proc
