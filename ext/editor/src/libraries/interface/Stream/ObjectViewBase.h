#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Stream/Object.h>

// Made once, in the interface library.
extern template class Message::View<Stream::Object<Media::Video, Korvel::Proc::IStreamVideo>>;
extern template class Message::View<Stream::Object<Media::Audio, Korvel::Proc::IStreamAudio>>;

namespace Stream {

// The adapter of the stream objects; S is the whole stream object type.
template <class S>
class ObjectViewBase : protected Message::View<S> {
    MESSAGE_VIEW_ADAPTER_MEMBERS(S, stream)
};

}  // namespace Stream
