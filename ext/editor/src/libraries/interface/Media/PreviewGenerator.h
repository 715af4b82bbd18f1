#pragma once

#include <interface/Media/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/StaticPreview/Object.h>

#include <memory>

namespace Media {

// Asks for a still preview of one clip source from its constructor;
// `preview` holds the answer once the constructor returns, null when none
// came. The preview dies with the generator: a caller that keeps it copies
// it first.
template <class M, class S, class Settings>
class PreviewGenerator : public PubSub::Publisher<Details::PreviewGenerateRequest<M, S, Settings>>,
                         public PubSub::Subscriber<Details::PreviewGenerateNotification<M>> {
public:
    PreviewGenerator(const Media::Source<M>* source, const boost::intrusive_ptr<S>& input, const Settings& settings)
        : PubSub::Agent("PreviewGenerator") {
        this->subscribe(source);
        PubSub::publish(Details::PreviewGenerateRequest<M, S, Settings>(source, input, &settings));
    }

    // Takes the preview, deleting the one held before.
    void notify(const Details::PreviewGenerateNotification<M>& message) override { preview.reset(message.preview); }

    std::unique_ptr<const StaticPreview::Object> preview;
};

}  // namespace Media
