#pragma once

#include "MediaFixtures.h"

#include <engine/ICodecFactory.h>
#include <engine/IDataVideo.h>
#include <engine/IFilterFactory.h>
#include <engine/IMediaSource.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/OpenSource.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/SettingsFrameUploader.h>

#include <basekit/ioPath.h>

#include <QtCore/QRect>
#include <QtGui/QImage>

#include <string>

// A clip whose frame n shows n in binary: COUNTER_BITS vertical bars, bar b
// (from the left) white when bit b of n is set; with a 440 Hz tone. H.264
// and AAC, made once per size, rate and length.
namespace Korvel::Test {

constexpr int COUNTER_BITS = 8;

inline std::string CounterClip(int width, int height, int fps, int seconds) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string bar = std::to_string(width / COUNTER_BITS);
    return MakeWithFfmpeg(
        "counter_" + size + "_" + std::to_string(fps) + "_" + std::to_string(seconds) + ".mp4",
        {"-f", "lavfi", "-i",
         "color=c=black:s=" + size + ":r=" + std::to_string(fps) + ":d=" + std::to_string(seconds) +
             ",format=gray,geq=lum='if(bitand(N\\," + "pow(2\\,floor(X/" + bar + "))),235,16)',format=yuv420p",
         "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=" + std::to_string(seconds), "-c:v",
         "libx264", "-preset", "veryfast", "-g", std::to_string(fps), "-c:a", "aac", "-shortest"});
}

// The counter a frame of CounterClip shows, read on its middle row; the
// frame is BGRA (an uploaded frame).
inline int CounterOf(const Proc::IDataVideo& frame) {
    const Conf::FrameInfo info = frame.GetFrameInfo();
    const std::uint8_t* row = frame.GetData(0) + static_cast<std::ptrdiff_t>(info.height / 2) * frame.GetStride(0);
    const unsigned int bar = info.width / COUNTER_BITS;
    int counter = 0;
    for (int b = 0; b < COUNTER_BITS; ++b)
        if (row[(b * bar + bar / 2) * 4 + 1] > 128)
            counter |= 1 << b;
    return counter;
}

// The counter a picture of a CounterClip frame shows where it covers
// `picture` in `image`, read on its middle row; -1 where a bar is neither
// dark nor light (no such picture there).
inline int CounterInPicture(const QImage& image, const QRect& picture) {
    if (image.isNull() || picture.width() < COUNTER_BITS || !image.rect().contains(picture))
        return -1;
    const int bar = picture.width() / COUNTER_BITS;
    int counter = 0;
    for (int b = 0; b < COUNTER_BITS; ++b) {
        const int level = qGreen(image.pixel(picture.left() + b * bar + bar / 2, picture.center().y()));
        if (level > 48 && level < 208)
            return -1;
        if (level >= 128)
            counter |= 1 << b;
    }
    return counter;
}

// The clip's streams as the player takes them: decoded video made uploaded
// frames, and decoded audio.
struct ClipStreams {
    boost::intrusive_ptr<Proc::IStreamVideo> video;
    boost::intrusive_ptr<Proc::IStreamAudio> audio;
};

inline ClipStreams OpenClipStreams(const std::string& path) {
    const auto source = ClientAPI::OpenSource(ioPath(path));
    Core::CoreManager& engine = Core::CoreManager::Instance();
    ClipStreams streams;
    streams.video = engine.GetFilterFactory()->CreateFilter(engine.GetCodecFactory()->CreateVideoDecoder(source->GetStream(0)),
                                                            Proc::SettingsFrameUploader(), Proc::ImplNames::DEFAULT);
    streams.audio = engine.GetCodecFactory()->CreateAudioDecoder(source->GetStream(1));
    return streams;
}

}  // namespace Korvel::Test
