#pragma once

#include <memory>

namespace Media {
class Video;
}

namespace Slideshow {

// Makes the small pictures of the slides: the first frame of a video,
// reduced, turned by the slide's angle and letterboxed into 150 x 100
// pixels, decoded on the task queue from a stream that the video's stream
// provider lends. Each video is decoded once; later turns work from the
// kept frame. A finished preview is published as a short-lived link from
// the video to the picture. GUI thread only.
class PreviewExtractor {
public:
    PreviewExtractor();
    ~PreviewExtractor();
    PreviewExtractor(const PreviewExtractor&) = delete;
    PreviewExtractor& operator=(const PreviewExtractor&) = delete;

    // A preview of the video at `angle` degrees; a later request before it
    // is published changes the angle it ends with.
    void requestPreview(const Media::Video* video, int angle);
    // Ends the waiting for a stream, forgets the kept frame and cancels the
    // video's last task.
    void abortPreview(const Media::Video* video);

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace Slideshow
