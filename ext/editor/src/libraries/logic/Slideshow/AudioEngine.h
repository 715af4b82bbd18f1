#pragma once

#include "logic/Slideshow/Controller.h"

#include <interface/Media/View.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Slideshow/Details/AudioViewBase.h>
#include <interface/Types/String.h>

namespace Slideshow {

// Owns one music track: opens its file through the media controller, takes
// its length when it opens, marks it broken when it fails, and keeps the
// used range inside the file.
class Controller::AudioEngine : public Details::AudioViewBase,
                                public Media::View<Media::File>,
                                public PubSub::Publisher<FileAddingNotification> {
public:
    AudioEngine(Controller& controller, const QString& path);
    AudioEngine(Controller& controller, Audio* audio);
    ~AudioEngine() override;

    const Audio* audio() const { return audio_; }

    void fileOpened(const Media::File* file) override;
    void fileFailed(const Media::File* file) override;
    void fileAdded(const Media::File* file) override;
    void changeRequested(Audio* current, Audio* edited) override;
    using Media::View<Media::File>::fileOpened;
    using Media::View<Media::File>::fileFailed;
    using Media::View<Media::File>::fileAdded;

private:
    void adopt(Audio* audio);

    Controller& controller_;
    Audio* audio_ = nullptr;
    Types::String name_;
};

}  // namespace Slideshow
