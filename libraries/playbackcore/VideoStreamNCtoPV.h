#pragma once

#include "playbackcore/IPlayerVideoStream.h"
#include "playbackcore/StreamAdapter.h"

namespace Korvel::Player {

// The player video stream over an engine video stream; frame rate and size
// are read from the stream's format once, at creation.
class VideoStreamNCtoPV final : public StreamAdapter<IPlayerVideoStream, Proc::IStreamVideo> {
public:
    static boost::intrusive_ptr<IPlayerVideoStream> Create(boost::intrusive_ptr<Proc::IStreamVideo> stream);

    int GetWidth() override { return width_; }
    int GetHeight() override { return height_; }
    double GetFrameRate() override { return frameRate_; }
    boost::intrusive_ptr<Proc::IDataVideo> ReadImage() override { return stream_->Read(); }
    bool SkipVideo(unsigned int count) override;

private:
    explicit VideoStreamNCtoPV(boost::intrusive_ptr<Proc::IStreamVideo> stream);

    double frameRate_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Korvel::Player
