#include "logic/Slideshow/AudioEngine.h"

#include <algorithm>

namespace Slideshow {

Controller::AudioEngine::AudioEngine(Controller& controller, const QString& path)
    : PubSub::Agent("Slideshow::Controller"), FileRecordEngine(path), controller_(controller) {
    announce();
}

Controller::AudioEngine::AudioEngine(Controller& controller, Audio* audio)
    : PubSub::Agent("Slideshow::Controller"), FileRecordEngine(audio), controller_(controller) {
    announce();
}

Controller::AudioEngine::~AudioEngine() { withdraw(); }

void Controller::AudioEngine::fileOpened(const Media::File* file) {
    if (file != record_->file)
        return;
    auto chain = RecordMessages::change(record_);
    chain->length = file->length;
    chain->endPosition = file->length;
    chain->isBroken = false;
}

void Controller::AudioEngine::fileAdded(const Media::File* file) {
    if (file != record_->file)
        return;
    PubSub::publish(FileAddingNotification(controller_.firstSlideshow(), file));
}

void Controller::AudioEngine::changeRequested(Audio* current, Audio* edited) {
    holdName(edited);
    edited->startPosition = std::max(0LL, std::min(edited->startPosition, edited->length));
    edited->endPosition = std::max(edited->startPosition, std::min(edited->endPosition, edited->length));
    RecordMessages::changeRequested(current, edited);
}

}  // namespace Slideshow
