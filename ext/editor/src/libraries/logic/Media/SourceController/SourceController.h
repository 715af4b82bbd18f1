#pragma once

#include <QtCore/QObject>

#include <memory>

namespace Media {

// Answers the stream-build and preview requests of every video and audio
// clip source, through one controller of each kind. The entry point makes
// one for the whole run.
class SourceController : public QObject {
public:
    class VideoSourceController;
    class AudioSourceController;

    SourceController();
    // Deletes the video controller, then the audio controller.
    ~SourceController() override;

private:
    std::unique_ptr<VideoSourceController> video;
    std::unique_ptr<AudioSourceController> audio;
};

}  // namespace Media
