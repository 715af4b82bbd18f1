#pragma once

#include <interface/Stream/Object.h>
#include <interface/Stream/View.h>

#include <QtCore/QTimer>

#include <functional>

namespace Media {
class Video;
}

// Asks the owner of a media video's streams for a decoded stream of its own
// and calls back once it is available, polling every 100 ms without limit.
// Destroying the requester gives the stream back. The callback may destroy
// the requester.
class StreamRequester : public Stream::View<Media::Video, Korvel::Proc::IStreamVideo> {
public:
    using Callback = std::function<void(const StreamRequester*)>;

    static constexpr int pollInterval = 100;

    StreamRequester(const Media::Video* video, Callback callback);
    ~StreamRequester() override;

    // The provided stream; null until it is available.
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> stream() const;
    const Media::Video* video() const { return object_.source; }

private:
    void poll();

    QTimer timer_;
    Callback callback_;
    Stream::Object<Media::Video, Korvel::Proc::IStreamVideo> object_;
};
