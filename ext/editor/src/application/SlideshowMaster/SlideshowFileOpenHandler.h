#pragma once

#include "MainWindow/AbstractFileOpenHandler.h"

#include <interface/PubSub/Subscriber.h>
#include <interface/Slideshow/Messages.h>
#include <interface/Slideshow/View.h>

// Tells the user about music files of the slideshow that failed to open,
// once all of them have finished opening, and takes those tracks out.
class SlideshowFileOpenHandler : public AbstractFileOpenHandler,
                                 public Slideshow::View,
                                 public PubSub::Subscriber<Slideshow::FileAddingNotification> {
    Q_OBJECT

public:
    explicit SlideshowFileOpenHandler(QObject* parent = nullptr);

    void setSlideshow(const Slideshow::Object* slideshow);
    void notify(const Slideshow::FileAddingNotification& notification) override;

protected:
    void makeProcessErrors() override;

private:
    const Slideshow::Object* slideshow_ = nullptr;
};
