#pragma once

#include <boost/intrusive_ptr.hpp>

#include <set>

namespace Korvel::Proc {
class IStreamVideo;
}
namespace Types {
class String;
}

namespace Media {

class VideoDecoder;

// Makes video decoders.
class ICreatorVideoDecoder {
public:
    // A new decoder of track `trackIndex` of `path`, or of the already
    // decoded stream `decoded` (then with an empty path and index -1), with
    // previews at `positions`; positions and `length` in milliseconds. The
    // caller owns it until it hands it to the task queue.
    virtual VideoDecoder* CreateVideoDecoder(const Types::String& path, int trackIndex,
                                             const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& decoded,
                                             const std::set<long long>& positions, long long length) = 0;
    virtual ~ICreatorVideoDecoder() = default;
};

}  // namespace Media
