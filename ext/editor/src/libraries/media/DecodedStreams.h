#pragma once

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {
class IFilterFactory;
class IStreamAudio;
class IStreamVideo;
}  // namespace Korvel::Proc

namespace Core {

// A decoded video stream as the editor plays it: a still picture as it is,
// a moving video deinterlaced and cut to `length` milliseconds. Null when a
// filter could not be made.
boost::intrusive_ptr<Korvel::Proc::IStreamVideo> prepareDecodedVideo(
    Korvel::Proc::IFilterFactory& filters, const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& decoded,
    long long length);

// A decoded audio stream cut to `length` milliseconds; null for a null
// stream.
boost::intrusive_ptr<Korvel::Proc::IStreamAudio> prepareDecodedAudio(
    Korvel::Proc::IFilterFactory& filters, const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& decoded,
    long long length);

// Whether the stream is a still picture; false when its format does not say.
bool isStillImage(const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream);

}  // namespace Core
