#pragma once

#include <engine/encode/Encoder.h>

#include <engine/frames/FrameScaler.h>
#include <engine/frames/YuvColours.h>

#include <boost/intrusive_ptr.hpp>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace Korvel::Conf {
class IFormatCodecVideo;
}
namespace Korvel::Proc {
class IDataVideo;
class IStreamVideo;
}  // namespace Korvel::Proc

namespace Korvel::FF {

// Encodes the frames of a video stream. The pictures are written, and the
// codec tagged, in the colours of OutputTags (BT.709 for HD, BT.601 for
// SD). Frames of another size, pixel format or colours than the codec's
// are scaled (bicubic, as FFmpeg's scale filter) and converted with one
// libswscale context, kept while the input stays the same; BGRA (composed)
// and RGB24 (the outro) frames of the codec's size go to YUV420P through
// RgbToYuv420. For a codec without alpha, BGRA
// pictures that are not opaque are first laid over black, as the player
// shows them. A picture the same as the one before is converted only once.
// Frames are timed in slots of the frame rate; a frame whose
// slot is taken already is dropped, so a lower rate than the input's
// thins it out. Once the codec is open, a thread of the encoder's own reads
// the stream, which nothing else may read then, and converts its frames a
// few ahead of the codec, so that making the pictures and coding them
// overlap.
class VideoEncoder final : public Encoder {
public:
    VideoEncoder(boost::intrusive_ptr<Proc::IStreamVideo> source, const Conf::IFormatCodecVideo& format);
    ~VideoEncoder() override;

private:
    // A picture for the codec, timed; none at the end of the input.
    struct Picture {
        FramePtr frame;
        // Microseconds: the end of the input read up to this picture.
        long long position = 0;
    };

    void configure(AVCodecContext& codec) override;
    void opened(AVCodecContext& codec) override;
    void feed() override;
    // On the reading thread: reads the input until it has the next picture.
    Picture readPicture();
    // A frame of the codec's size and format with the picture of `frame`.
    FramePtr convert(const Proc::IDataVideo& frame);
    void readAhead();
    void stopReading();

    const boost::intrusive_ptr<Proc::IStreamVideo> source_;
    // Of the codec's pictures, set before the reading thread starts.
    ColourTags tags_;
    // Used by the reading thread only, as are the input and lastPts_.
    FrameScaler scaler_;
    // The last frame converted, and what it gave.
    FramePtr lastInput_;
    FramePtr lastOutput_;
    long long lastPts_;
    // Microseconds: the end of the input read so far.
    long long readTo_ = 0;

    std::mutex mutex_;  // guards pictures_, failure_, readEnded_ and stopping_
    std::condition_variable changed_;
    std::deque<Picture> pictures_;
    std::exception_ptr failure_;
    bool readEnded_ = false;
    bool stopping_ = false;
    std::thread reader_;
};

}  // namespace Korvel::FF
