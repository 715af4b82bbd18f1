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

// Streams that show nothing for a set time, in a format of the model. The
// engine's exceptions (a bad frame size or rate, a video duration of 0 or
// less) reach the caller; null when the engine makes no stream.
namespace EmptyStream {

// Opaque black frames of the format's size, square pixels, at its frame
// rate for `duration` microseconds.
boost::intrusive_ptr<Korvel::Proc::IStreamVideo> create(const Media::Video* format, long long duration);
// Silence in the format's channel layout, sample rate and sample format for
// `duration` microseconds, in blocks of a tenth of a second.
boost::intrusive_ptr<Korvel::Proc::IStreamAudio> create(const Media::Audio* format, long long duration);

}  // namespace EmptyStream
