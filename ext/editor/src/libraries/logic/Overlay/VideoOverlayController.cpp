#include "logic/Overlay/VideoOverlayController.h"

#include <logic/Overlay/StickerData.h>
#include <logic/Overlay/StickerStreams.h>
#include <logic/Overlay/VideoOverlayControllerEngine.h>

#include <interface/Overlay/Preset.h>

#include <engine/IStreamVideo.h>

#include <utility>

VideoOverlayController* VideoOverlayController::s_instance = nullptr;
std::set<VideoOverlayController*> VideoOverlayController::s_live;
std::mutex VideoOverlayController::s_instanceMutex;

VideoOverlayController::VideoOverlayController(QObject* parent)
    : QObject(parent), streams_(std::make_shared<StickerStreams>()) {
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    s_instance = this;
    s_live.insert(this);
}

VideoOverlayController::~VideoOverlayController() {
    QMap<VideoItem*, std::shared_ptr<Engine>> engines;
    {
        std::lock_guard<std::mutex> lock(s_instanceMutex);
        if (s_instance == this)
            s_instance = nullptr;
        s_live.erase(this);
        engines.swap(engines_);
    }
    // The engines disconnect here; a read in progress keeps its engine and
    // the streams until it ends.
}

void VideoOverlayController::registerItem(VideoItem* item, const std::string& itemData) {
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    if (!s_instance)
        return;
    s_instance->engines_.insert(
        item, std::make_shared<Engine>(s_instance, s_instance->streams_, item, StickerData::parse(itemData)));
}

void VideoOverlayController::setItemDuration(VideoItem* item, RelativeTimeMediator* mediator, int duration) {
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    if (!s_instance)
        return;
    const auto it = s_instance->engines_.constFind(item);
    if (it != s_instance->engines_.constEnd())
        (*it)->setTimings(mediator, duration);
}

void VideoOverlayController::removeItem(VideoItem* item) {
    dropEngine(this, item);
}

void VideoOverlayController::dropEngine(VideoOverlayController* owner, VideoItem* item) {
    std::shared_ptr<Engine> engine;
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    if (s_live.count(owner) == 0)
        return;
    engine = owner->engines_.take(item);
}

std::set<std::string> VideoOverlayController::availableResources(const Overlay::Preset* preset) {
    std::set<std::string> resources;
    for (const Overlay::Item& element : preset->items) {
        if (element.type == Overlay::Item::Video)
            resources.insert(StickerData::parse(element.text).resource);
    }
    return resources;
}

void VideoOverlayController::useStream(const std::string& resource,
                                       const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream) {
    streams_->lend(resource, stream);
}

void VideoOverlayController::releaseStream(const std::string& resource) {
    streams_->takeBack(resource);
}
