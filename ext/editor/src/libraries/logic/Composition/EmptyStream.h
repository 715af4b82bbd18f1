#pragma once

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {
class IStreamAudio;
class IStreamVideo;
}  // namespace Korvel::Proc

namespace Media {
class Audio;
class Video;
}  // namespace Media

// Streams that show nothing for a set time, in a format of the model.
namespace EmptyStream {

// Opaque black frames of the format's size at its frame rate for `length`
// microseconds. Throws std::invalid_argument for an empty size, a rate of 0
// or less or a negative length.
boost::intrusive_ptr<Korvel::Proc::IStreamVideo> create(const Media::Video* format, long long length);
// Silence in the format's channel layout, sample rate and sample format for
// `length` microseconds. Throws std::invalid_argument as the video form.
boost::intrusive_ptr<Korvel::Proc::IStreamAudio> create(const Media::Audio* format, long long length);

}  // namespace EmptyStream
