#pragma once

#include "logic/Slideshow/Controller.h"
#include "logic/Slideshow/FileRecordEngine.h"

#include <interface/PubSub/Publisher.h>
#include <interface/Slideshow/Audio.h>
#include <interface/Slideshow/Details/AudioViewBase.h>

namespace Slideshow {

// Owns one music track: opens its file through the media controller, takes
// its length when it opens, marks it broken when it fails, and keeps the
// used range inside the file.
class Controller::AudioEngine : public FileRecordEngine<Audio, Details::AudioViewBase>,
                                public PubSub::Publisher<FileAddingNotification> {
public:
    AudioEngine(Controller& controller, const QString& path);
    AudioEngine(Controller& controller, Audio* audio);
    ~AudioEngine() override;

    const Audio* audio() const { return record_; }

    void fileOpened(const Media::File* file) override;
    void fileAdded(const Media::File* file) override;
    void changeRequested(Audio* current, Audio* edited) override;
    using Media::View<Media::File>::fileOpened;
    using Media::View<Media::File>::fileAdded;

private:
    Controller& controller_;
};

}  // namespace Slideshow
