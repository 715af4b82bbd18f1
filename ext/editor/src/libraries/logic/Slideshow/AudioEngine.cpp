#include "logic/Slideshow/AudioEngine.h"

#include <interface/Media/File.h>
#include <interface/Slideshow/Audio.h>

#include <QtCore/QFileInfo>

#include <algorithm>

namespace Slideshow {

namespace {

using AudioView = Message::View<Audio>;
using FileView = Message::View<Media::File>;

}  // namespace

Controller::AudioEngine::AudioEngine(Controller& controller, const QString& path)
    : PubSub::Agent("Slideshow::Controller"), controller_(controller), name_(QFileInfo(path).fileName()) {
    auto* file = new Media::File;
    const Types::String held(path);
    file->path = &held;
    file->isOpening = true;
    audio_ = new Audio;
    audio_->file = file;
    audio_->name = &name_;
    FileView::doAdd(file, false);
    AudioView::doAdd(audio_, true);
}

Controller::AudioEngine::AudioEngine(Controller& controller, Audio* audio)
    : PubSub::Agent("Slideshow::Controller"), controller_(controller), audio_(audio) {
    if (audio->name) {
        name_ = *audio->name;
        audio->name = &name_;
    }
    if (auto* file = const_cast<Media::File*>(audio->file)) {
        file->isOpening = true;
        FileView::doAdd(file, false);
    }
    AudioView::doAdd(audio, true);
}

Controller::AudioEngine::~AudioEngine() {
    AudioView::doRemove(audio_);
    if (audio_->file && fileIsObserved(audio_->file))
        FileView::doRemove(audio_->file);
    delete audio_;
}

void Controller::AudioEngine::fileOpened(const Media::File* file) {
    if (file != audio_->file)
        return;
    auto chain = AudioView::change(audio_);
    chain->length = file->length;
    chain->endPosition = file->length;
    chain->isBroken = false;
}

void Controller::AudioEngine::fileFailed(const Media::File* file) {
    if (file != audio_->file || audio_->isBroken)
        return;
    AudioView::change(audio_)->isBroken = true;
}

void Controller::AudioEngine::fileAdded(const Media::File* file) {
    if (file != audio_->file)
        return;
    PubSub::publish(FileAddingNotification(controller_.firstSlideshow(), file));
}

void Controller::AudioEngine::changeRequested(Audio* current, Audio* edited) {
    if (edited->name && edited->name != &name_) {
        name_ = *edited->name;
        edited->name = &name_;
    }
    edited->startPosition = std::max(0LL, std::min(edited->startPosition, edited->length));
    edited->endPosition = std::max(edited->startPosition, std::min(edited->endPosition, edited->length));
    AudioView::changeRequested(current, edited);
}

}  // namespace Slideshow
