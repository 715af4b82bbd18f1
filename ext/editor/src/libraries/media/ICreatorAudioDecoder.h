#pragma once

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {
class IStreamAudio;
}
namespace Types {
class String;
}

namespace Media {

class AudioDecoder;

// Makes audio decoders.
class ICreatorAudioDecoder {
public:
    // A new decoder of track `trackIndex` of `path`, or of the already
    // decoded stream `decoded` (then with an empty path and index -1);
    // `length` in milliseconds. The caller owns it until it hands it to the
    // task queue.
    virtual AudioDecoder* CreateAudioDecoder(const Types::String& path, int trackIndex,
                                             const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& decoded,
                                             long long length, bool withPreview) = 0;
    virtual ~ICreatorAudioDecoder() = default;
};

}  // namespace Media
