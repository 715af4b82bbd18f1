#pragma once

#include <interface/Media/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

namespace Media {

// Asks for the processed stream of one clip source from its constructor;
// `stream` holds the answer once the constructor returns, null when no
// controller built one. An exception of the controller leaves the
// constructor.
template <class M, class S, class Settings>
class StreamBuilder : public PubSub::Publisher<Details::StreamBuildRequest<M, S, Settings>>,
                      public PubSub::Subscriber<Details::StreamBuildNotification<M, S>> {
public:
    // `length` in microseconds; `format` is the output's.
    StreamBuilder(const Media::Source<M>* source, const boost::intrusive_ptr<S>& input, const Settings& settings,
                  long long length, const M* format)
        : PubSub::Agent("StreamBuilder") {
        this->subscribe(source);
        PubSub::publish(Details::StreamBuildRequest<M, S, Settings>(source, input, &settings, length, format));
    }

    void notify(const Details::StreamBuildNotification<M, S>& message) override { stream = message.stream; }

    // Released with the builder.
    boost::intrusive_ptr<S> stream;
};

}  // namespace Media
