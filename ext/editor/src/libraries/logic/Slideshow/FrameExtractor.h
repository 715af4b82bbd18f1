#pragma once

#include <interface/Task/Executor.h>

#include <boost/intrusive_ptr.hpp>

#include <memory>

namespace Korvel::Proc {
class IDataVideo;
class IStreamVideo;
}  // namespace Korvel::Proc
namespace Media {
class Video;
}
namespace Types {
class Image;
}

namespace Slideshow {

// The work of one preview task: reads and reduces the first frame of a
// stream (or starts from a kept frame), turns a copy of it and letterboxes
// it into the preview size. Runs on a worker of the task queue; its results
// are read on the GUI thread once the task has finished.
class FrameExtractor : public Task::Object::Executor {
public:
    static constexpr int previewWidth = 150;
    static constexpr int previewHeight = 100;
    // The side of the square that the kept frame fits in.
    static constexpr int keptSide = 150;

    FrameExtractor(const Media::Video* video, int angle, boost::intrusive_ptr<Korvel::Proc::IStreamVideo> stream,
                   boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame);
    ~FrameExtractor() override;

    void execute(Task::Object::Reporter* reporter) override;

    const Media::Video* video() const { return video_; }
    int angle() const { return angle_; }
    const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream() const { return stream_; }
    // The reduced first frame; null when none could be read.
    const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame() const { return frame_; }
    // The preview; null until made.
    const Types::Image* result() const { return result_.get(); }

    // Quarter turns of a positive angle, each started quarter counted.
    static int quarterTurns(int angle);

private:
    const Media::Video* video_;
    const int angle_;
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> stream_;
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame_;
    std::unique_ptr<Types::Image> result_;
};

}  // namespace Slideshow
