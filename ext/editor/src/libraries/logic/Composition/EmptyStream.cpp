#include "logic/Composition/EmptyStream.h"

#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>

#include <engine/filters/StreamEmptyAudio.h>
#include <engine/filters/StreamEmptyVideo.h>

#include <stdexcept>

namespace EmptyStream {

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> create(const Media::Video* format, long long length) {
    if (format->width <= 0 || format->height <= 0)
        throw std::invalid_argument("EmptyStream");
    const Korvel::Conf::FrameInfo frame{static_cast<std::uint32_t>(format->width),
                                        static_cast<std::uint32_t>(format->height),
                                        static_cast<std::uint32_t>(format->aspectX),
                                        static_cast<std::uint32_t>(format->aspectY)};
    return Korvel::Proc::StreamEmptyVideo::Create(
        frame, boost::rational<long long>(format->frameRateN, format->frameRateD), length);
}

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> create(const Media::Audio* format, long long length) {
    Korvel::Conf::SampleInfo samples;
    samples.Init(format->sampleFormat, format->sampleRate, format->channelLayout);
    return Korvel::Proc::StreamEmptyAudio::Create(samples, length);
}

}  // namespace EmptyStream
