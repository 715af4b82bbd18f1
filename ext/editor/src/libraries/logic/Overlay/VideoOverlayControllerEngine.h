#pragma once

#include <logic/Overlay/StickerData.h>
#include <logic/Overlay/VideoOverlayController.h>

#include <QtCore/QMetaObject>

#include <memory>

// Shows the frame of one sticker item's video for the item's time: the
// intro once, the loop as many times as the item's time holds (at least the
// data's count), the outro once, all stretched alike to fill the item's time
// exactly. Disconnects from the item and the clock when destroyed.
class VideoOverlayController::Engine : public std::enable_shared_from_this<Engine> {
public:
    // Shows the resource's still image, if it has one.
    Engine(VideoOverlayController* owner, std::shared_ptr<StickerStreams> streams, VideoItem* item,
           const StickerData& data);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Sets the item's time (ms) and follows the mediator's relative time.
    // Without a loop section the whole video is one loop over the item's time.
    void setTimings(RelativeTimeMediator* mediator, int duration);
    // Shows the frame for `time` ms from the item's start; a transparent
    // picture of the item's size while the resource has no stream or the
    // stream gives no frame there. Read errors are logged; the item keeps
    // its picture.
    void updatePixmap(long long time);
    // The position in a stream of `streamDuration` (µs) for `time` ms from
    // the item's start; the middle of the stream while no time is set or
    // the sections give nothing to map onto.
    long long mapCurrentTime(long long time, long long streamDuration) const;

private:
    void showTransparent();

    const std::shared_ptr<StickerStreams> streams_;
    VideoItem* const item_;
    const std::string resource_;
    int duration_ = 0;
    std::int64_t intro_;
    std::int64_t loop_;
    std::int64_t outro_;
    std::int32_t count_;
    QMetaObject::Connection destroyedConnection_;
    QMetaObject::Connection timeConnection_;
};
