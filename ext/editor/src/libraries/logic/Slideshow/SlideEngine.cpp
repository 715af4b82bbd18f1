#include "logic/Slideshow/SlideEngine.h"

#include <interface/Composition/Object.h>
#include <interface/Media/File.h>
#include <interface/Slideshow/Slide.h>

#include <QtCore/QFileInfo>

namespace Slideshow {

namespace {

using SlideView = Message::View<Slide>;
using FileView = Message::View<Media::File>;

}  // namespace

Controller::SlideEngine::SlideEngine(Controller& controller, const QString& path)
    : PubSub::Agent("Slideshow::Controller"), controller_(controller), name_(QFileInfo(path).fileName()) {
    auto* file = new Media::File;
    const Types::String held(path);
    file->path = &held;
    file->isOpening = true;
    auto* slide = new Slide;
    slide->file = file;
    slide->name = &name_;
    slide_ = slide;
    // The media controller copies the path before the add returns.
    FileView::doAdd(file, false);
    SlideView::doAdd(slide, true);
}

Controller::SlideEngine::SlideEngine(Controller& controller, Slide* slide)
    : PubSub::Agent("Slideshow::Controller"), controller_(controller), slide_(slide) {
    if (slide->name) {
        name_ = *slide->name;
        slide->name = &name_;
    }
    if (slide->preview) {
        preview_ = *slide->preview;
        slide->preview = &preview_;
    }
    if (auto* file = const_cast<Media::File*>(slide->file)) {
        file->isOpening = true;
        FileView::doAdd(file, false);
    }
    SlideView::doAdd(slide, true);
}

Controller::SlideEngine::~SlideEngine() {
    SlideView::doRemove(slide_);
    if (slide_->file && fileIsObserved(slide_->file))
        FileView::doRemove(slide_->file);
    delete slide_;
}

const Media::Video* Controller::SlideEngine::video() const {
    const Media::File* file = slide_->file;
    return file && file->composition ? file->composition->video : nullptr;
}

void Controller::SlideEngine::fileOpened(const Media::File* file) {
    if (file != slide_->file)
        return;
    const Media::Video* picture = video();
    if (file->videoTracks.empty() || !picture) {
        fileFailed(file);
        return;
    }
    addSource(picture);
    controller_.requestPreview(picture, slide_->angle);
}

void Controller::SlideEngine::fileFailed(const Media::File* file) {
    if (file != slide_->file || slide_->isBroken)
        return;
    SlideView::change(slide_)->isBroken = true;
}

void Controller::SlideEngine::connectionAdded(const Media::Video* source, const Types::Image* image) {
    if (source != video())
        return;
    preview_ = image ? *image : Types::Image();
    SlideView::change(slide_)->preview = &preview_;
}

void Controller::SlideEngine::changeRequested(Slide* current, Slide* edited) {
    if (edited->name && edited->name != &name_) {
        name_ = *edited->name;
        edited->name = &name_;
    }
    if (edited->preview && edited->preview != &preview_) {
        preview_ = *edited->preview;
        edited->preview = &preview_;
    }
    const int angle = current->angle;
    SlideView::changeRequested(current, edited);
    if (current->angle != angle)
        if (const Media::Video* picture = video())
            controller_.requestPreview(picture, current->angle);
}

void Controller::SlideEngine::slideRemoved(const Slide* slide) {
    if (slide != slide_)
        return;
    if (const Media::Video* picture = video())
        controller_.abortPreview(picture);
}

}  // namespace Slideshow
