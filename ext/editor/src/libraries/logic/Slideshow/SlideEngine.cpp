#include "logic/Slideshow/SlideEngine.h"

#include <interface/Composition/Object.h>

namespace Slideshow {

Controller::SlideEngine::SlideEngine(Controller& controller, const QString& path)
    : PubSub::Agent("Slideshow::Controller"), FileRecordEngine(path), controller_(controller) {
    announce();
}

Controller::SlideEngine::SlideEngine(Controller& controller, Slide* slide)
    : PubSub::Agent("Slideshow::Controller"), FileRecordEngine(slide), controller_(controller) {
    holdPreview(slide);
    announce();
}

Controller::SlideEngine::~SlideEngine() { withdraw(); }

const Media::Video* Controller::SlideEngine::video() const {
    const Media::File* file = record_->file;
    return file && file->composition ? file->composition->video : nullptr;
}

void Controller::SlideEngine::holdPreview(Slide* edited) {
    if (edited->preview && edited->preview != &preview_) {
        preview_ = *edited->preview;
        edited->preview = &preview_;
    }
}

void Controller::SlideEngine::fileOpened(const Media::File* file) {
    if (file != record_->file)
        return;
    const Media::Video* picture = video();
    if (file->videoTracks.empty() || !picture) {
        fileFailed(file);
        return;
    }
    addSource(picture);
    controller_.requestPreview(picture, record_->angle);
}

void Controller::SlideEngine::connectionAdded(const Media::Video* source, const Types::Image* image) {
    if (source != video())
        return;
    preview_ = image ? *image : Types::Image();
    RecordMessages::change(record_)->preview = &preview_;
}

void Controller::SlideEngine::changeRequested(Slide* current, Slide* edited) {
    holdName(edited);
    holdPreview(edited);
    const int angle = current->angle;
    RecordMessages::changeRequested(current, edited);
    if (current->angle != angle)
        if (const Media::Video* picture = video())
            controller_.requestPreview(picture, current->angle);
}

void Controller::SlideEngine::slideRemoved(const Slide* slide) {
    if (slide != record_)
        return;
    if (const Media::Video* picture = video())
        controller_.abortPreview(picture);
}

}  // namespace Slideshow
