#include "SlideshowMaster/SlideshowFileOpenHandler.h"

#include <interface/Slideshow/Audio.h>
#include <interface/Slideshow/Object.h>
#include <util/Dialog/Dialog.h>

#include <vector>

SlideshowFileOpenHandler::SlideshowFileOpenHandler(QObject* parent)
    : PubSub::Agent("SlideshowFileOpenHandler"), AbstractFileOpenHandler(parent) {}

void SlideshowFileOpenHandler::setSlideshow(const Slideshow::Object* slideshow) {
    if (slideshow_) {
        PubSub::Subscriber<Slideshow::FileAddingNotification>::unsubscribe(slideshow_);
        if (slideshowIsObserved(slideshow_))
            slideshowForget(slideshow_);
    }
    slideshow_ = slideshow;
    if (!slideshow)
        return;
    slideshowObserve(slideshow);
    PubSub::Subscriber<Slideshow::FileAddingNotification>::subscribe(slideshow);
}

void SlideshowFileOpenHandler::notify(const Slideshow::FileAddingNotification& notification) {
    watchFile(notification.file);
}

void SlideshowFileOpenHandler::makeProcessErrors() {
    const std::set<const Media::File*> failed = makeFilesAnalyze();
    if (failed.empty())
        return;
    Dialog::showHasFailedFiles(false, QString(), failureDetail(failed));
    if (!slideshow_ || !slideshowIsObserved(slideshow_))
        return;
    std::vector<const Slideshow::Audio*> broken;
    for (const Slideshow::Audio* audio : slideshow_->audios)
        if (audio->isBroken && failed.count(audio->file))
            broken.push_back(audio);
    if (broken.empty())
        return;
    auto copy = Message::View<Slideshow::Object>::change(slideshow_);
    for (const Slideshow::Audio* audio : broken)
        copy->removeAudio(audio);
}
