#pragma once

#include <boost/intrusive_ptr.hpp>

namespace Korvel::ClientAPI {
class IMediaSource;
}
namespace Korvel::Proc {
class IStreamAudio;
class IStreamVideo;
}  // namespace Korvel::Proc
namespace Types {
class String;
}

namespace Analysis {

// A file opened for analysis and the decoded first stream of one kind in it.
template <class I>
struct FirstStream {
    boost::intrusive_ptr<Korvel::ClientAPI::IMediaSource> source;
    // Null when the file has no stream of that kind.
    boost::intrusive_ptr<I> stream;
};

// Opens the file at `path` with the engine and decodes its first audio or
// video stream. Throws what the engine throws for a file it cannot open
// and for a stream it has no decoder for.
FirstStream<Korvel::Proc::IStreamAudio> openFirstAudio(const Types::String& path);
FirstStream<Korvel::Proc::IStreamVideo> openFirstVideo(const Types::String& path);

}  // namespace Analysis
