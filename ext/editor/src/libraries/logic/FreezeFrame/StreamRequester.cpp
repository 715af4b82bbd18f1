#include "logic/FreezeFrame/StreamRequester.h"

#include <interface/Media/Video.h>

#include <engine/IStreamVideo.h>

StreamRequester::StreamRequester(const Media::Video* video, Callback callback)
    : PubSub::Agent("StreamRequester"), callback_(std::move(callback)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(pollInterval);
    object_.source = video;
    object_.isUsing = true;
    doAdd(&object_, false);
}

StreamRequester::~StreamRequester() {
    if (streamIsObserved(&object_))
        doRemove(&object_);
}

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> StreamRequester::stream() const {
    return object_.isAvailable ? object_.impl : nullptr;
}

void StreamRequester::poll() {
    if (!object_.isAvailable)
        return;
    timer_.stop();
    // The callback may destroy this requester, and its own copy with it.
    const Callback callback = callback_;
    callback(this);
}
