#pragma once

#include <interface/Media/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

namespace Media {

// The answering side of the stream and preview exchanges over sources of
// M: a source controller implements the two operations and subscribes to
// every Media::Source<M>; the most-derived class names the agent. Every
// request is answered, also with nothing; exceptions of the operations
// reach the requester.
template <class M, class S, class Settings>
class BaseController
    : public PubSub::Subscriber<Details::StreamBuildRequest<M, S, Settings>,
                                Details::PreviewGenerateRequest<M, S, Settings>>,
      public PubSub::Publisher<Details::StreamBuildNotification<M, S>, Details::PreviewGenerateNotification<M>> {
public:
    void notify(const Details::StreamBuildRequest<M, S, Settings>& request) override {
        boost::intrusive_ptr<S> built;
        if (request.settings)
            built = buildStream(request.object, *request.settings, request.stream, request.format, request.length);
        PubSub::publish(Details::StreamBuildNotification<M, S>(request.object, built));
    }

    ~BaseController() override = default;

    // The source's processed stream over `stream`, `length` in microseconds.
    virtual boost::intrusive_ptr<S> buildStream(const Media::Source<M>* source, const Settings& settings,
                                                const boost::intrusive_ptr<S>& stream, const M* format,
                                                long long length) = 0;
    // A still preview made with new, which the caller owns, or null.
    virtual StaticPreview::Object* generatePreview(const Media::Source<M>* source, const Settings& settings,
                                                   const boost::intrusive_ptr<S>& stream) = 0;

    void notify(const Details::PreviewGenerateRequest<M, S, Settings>& request) override {
        StaticPreview::Object* preview = nullptr;
        if (request.settings)
            preview = generatePreview(request.object, *request.settings, request.stream);
        PubSub::publish(Details::PreviewGenerateNotification<M>(request.object, preview));
    }
};

}  // namespace Media
