#include "logic/Overlay/VideoOverlayControllerEngine.h"

#include <logic/Overlay/StickerStreams.h>
#include <logic/Overlay/StreamSeekCache.h>
#include <logic/Resource/Controller.h>
#include <logic/Resource/Image.h>

#include <media/FrameToImage.h>

#include <interface/Types/Image.h>

#include <titlelayer/RelativeTimeMediator.h>
#include <titlelayer/VideoItem.h>

#include <engine/IDataVideo.h>

#include <QtGui/QPixmap>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// x + 0.5, truncated toward zero.
long long nearest(double x) {
    return static_cast<long long>(x + 0.5);
}

}  // namespace

VideoOverlayController::Engine::Engine(VideoOverlayController* owner, std::shared_ptr<StickerStreams> streams,
                                       VideoItem* item, const StickerData& data)
    : streams_(std::move(streams)),
      item_(item),
      resource_(data.resource),
      intro_(data.intro),
      loop_(data.loop),
      outro_(data.outro),
      count_(data.count) {
    destroyedConnection_ =
        QObject::connect(item, &QObject::destroyed, [owner, item] { VideoOverlayController::dropEngine(owner, item); });
    // Images may be acquired on any thread: the resource registry guards
    // itself and hands out a QImage, turned into a pixmap here.
    const std::unique_ptr<const Resource::Image> still(Resource::Controller::acquireImage(resource_, nullptr));
    if (still && still->image && !still->image->isNull())
        item_->setPixmap(QPixmap::fromImage(*still->image));
}

VideoOverlayController::Engine::~Engine() {
    QObject::disconnect(destroyedConnection_);
    QObject::disconnect(timeConnection_);
}

void VideoOverlayController::Engine::setTimings(RelativeTimeMediator* mediator, int duration) {
    if (loop_ <= 0) {
        intro_ = 0;
        outro_ = 0;
        loop_ = duration;
        count_ = 1;
    }
    duration_ = duration;
    QObject::disconnect(timeConnection_);
    // No context object: the picture follows in the thread that moves the
    // clock. The weak reference lets the engine go while a scene still ticks.
    const std::weak_ptr<Engine> weak = weak_from_this();
    timeConnection_ = QObject::connect(mediator, &RelativeTimeMediator::timeChanged, [weak](int time) {
        if (const std::shared_ptr<Engine> engine = weak.lock())
            engine->updatePixmap(time);
    });
}

void VideoOverlayController::Engine::updatePixmap(long long time) {
    std::lock_guard<std::recursive_mutex> lock(streams_->mutex());
    const boost::intrusive_ptr<Korvel::Proc::StreamSeekCache> cache = streams_->find(resource_);
    if (!cache) {
        showTransparent();
        return;
    }
    try {
        const long long position = mapCurrentTime(time, cache->GetDuration());
        cache->RequestSeek(position, nullptr);
        cache->DoSeek();
        const boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame = cache->Read();
        if (!frame) {
            showTransparent();
            return;
        }
        const std::unique_ptr<Types::Image> picture(frameToImage(frame, Qt::transparent));
        item_->setPixmap(QPixmap::fromImage(*picture));
    } catch (const std::exception& e) {
        LOG(ERROR) << "Exception has been caught while reading frame from stream. Details: "
                   << boost::diagnostic_information(e);
    }
}

long long VideoOverlayController::Engine::mapCurrentTime(long long time, long long streamDuration) const {
    const long long middle = streamDuration / 2;
    const std::int64_t sourceLength = intro_ + loop_ + outro_;
    if (duration_ <= 0 || loop_ <= 0 || sourceLength <= 0)
        return middle;
    const std::int64_t loops = std::max<std::int64_t>(count_, (duration_ - intro_ - outro_) / loop_);
    const std::int64_t stretchedLength = intro_ + outro_ + loop_ * loops;
    if (stretchedLength <= 0)
        return middle;
    // Stretches the intro, the loops and the outro to fill the item's time.
    const double k = static_cast<double>(duration_) / static_cast<double>(stretchedLength);
    const long long introEnd = nearest(intro_ * k);
    const long long outroStart = duration_ - nearest(outro_ * k);
    const long long loopLength = nearest(loop_ * k);

    long long source;
    if (time < introEnd)
        source = nearest(time / k);
    else if (time < outroStart)
        // A loop shorter than half a millisecond shows its first frame.
        source = intro_ + (loopLength > 0 ? nearest(((time - introEnd) % loopLength) / k) : 0);
    else
        source = sourceLength - nearest((duration_ - time) / k);
    return nearest(static_cast<double>(streamDuration) * static_cast<double>(source) /
                   static_cast<double>(sourceLength));
}

void VideoOverlayController::Engine::showTransparent() {
    const QSizeF size = item_->sceneSize();
    QPixmap pixmap(qRound(size.width()), qRound(size.height()));
    pixmap.fill(Qt::transparent);
    item_->setPixmap(pixmap);
}
