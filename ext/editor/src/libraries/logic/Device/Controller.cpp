#include "logic/Device/Controller.h"

#include "logic/Device/AudioImpl.h"
#include "logic/Device/VideoImpl.h"

#include <interface/Media/Video.h>

#include <engine/effects/FrameUploader.h>
#include <engine/frames/DataVideoFF.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

namespace Device {

namespace {

// The pixmap as an uploaded engine frame, in the engine's one 32-bit
// convention: BGRA with straight alpha.
boost::intrusive_ptr<Korvel::Proc::IDataVideo> overlayFrame(const QPixmap& pixmap) {
    Korvel::Conf::FrameInfo info;
    info.width = static_cast<std::uint32_t>(pixmap.width());
    info.height = static_cast<std::uint32_t>(pixmap.height());
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame = Korvel::Proc::DataVideoFF::Create(Korvel::PF_ARGB32, info);
    QImage image(frame->GetData(0), pixmap.width(), pixmap.height(), frame->GetStride(0), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.drawPixmap(image.rect(), pixmap, pixmap.rect());
    }
    Korvel::FF::FrameUploader uploader;
    uploader.Process(frame);
    return frame;
}

}  // namespace

Controller::Controller() : PubSub::Agent("Device::Controller") {
    video = std::make_unique<VideoImpl>(*this);
    audio = std::make_unique<AudioImpl>();
    Message::View<Output<Media::Video>>::observeAll();
    Message::View<Output<Media::Audio>>::observeAll();
    PubSub::Subscriber<DisplayOverlayImageRequest>::subscribeAll(typeid(Media::Video).name());
}

Controller::~Controller() {
    audio.reset();
    video.reset();
}

void Controller::markInitialized(const Output<Media::Video>* output) {
    if (!Device::View<Media::Video>::outputIsObserved(output))
        return;
    auto chain = Message::View<Output<Media::Video>>::change(output);
    chain->initialized = true;
}

void Controller::outputAdded(const Output<Media::Video>* output) { video->outputAdded(output); }

void Controller::outputRemoved(const Output<Media::Video>* output) { video->outputRemoved(output); }

void Controller::outputChanged(const Output<Media::Video>* output, const Output<Media::Video>* old) {
    video->outputChanged(output, old);
}

void Controller::outputAdded(const Output<Media::Audio>* output) { audio->outputAdded(output); }

void Controller::outputRemoved(const Output<Media::Audio>* output) { audio->outputRemoved(output); }

void Controller::outputChanged(const Output<Media::Audio>* output, const Output<Media::Audio>* old) {
    audio->outputChanged(output, old);
}

void Controller::notify(const DisplayOverlayImageRequest& request) {
    video->setOverlayImage(request.image && !request.image->isNull() ? overlayFrame(*request.image) : nullptr);
}

}  // namespace Device
