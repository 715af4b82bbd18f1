// The titles of Composition::Controller::VideoStreamProvider: title
// overlays of the engines, the video resources of their stickers and
// pictures of one title.

#include "logic/Composition/VideoStreamProvider.h"

#include <logic/Overlay/GraphicsSceneOverlay.h>
#include <logic/Overlay/TitleOverlayProvider.h>
#include <logic/Resource/Controller.h>
#include <logic/Resource/Video.h>
#include <media/FrameToImage.h>

#include <interface/Composition/Object.h>
#include <interface/Media/OverlaySource.h>
#include <interface/Media/Video.h>
#include <interface/Types/Image.h>

#include <basekit/ScopedFunctionCall.h>
#include <engine/CropInfo.h>
#include <engine/FrameInfo.h>
#include <engine/IDataVideo.h>

#include <QtCore/QTimeLine>
#include <QtWidgets/QGraphicsScene>

#include <set>

namespace Composition {

using Korvel::Proc::GraphicsSceneOverlay;
using Korvel::Proc::GraphicsSceneRenderer;

namespace {

// The frame of the engine's output, square pixels.
Korvel::Conf::FrameInfo outputFrame(const Korvel::Proc::SettingsResizer& resize) {
    return resize.frameInfo;
}

// The length of the composition's own range, milliseconds.
long long lengthOf(const Composition::Object* composition) {
    return composition && composition->range ? composition->range->to - composition->range->from : 0;
}

}  // namespace

UsedOverlays Controller::VideoStreamProvider::usedOverlays(const EngineVideo* engine,
                                                           const QSet<const Media::OverlaySource*>& hidden) const {
    UsedOverlays used;
    for (const Composition::Range* range : overlaysOf(engine->composition)) {
        const Media::OverlaySource* overlay = overlays.value(range);
        if (!range->enabled || !overlay || hidden.contains(overlay))
            continue;
        used.emplace(OverlayOrder{range->level, range->zValue}, TimedOverlay{overlay, range->from, range->to});
    }
    return used;
}

void Controller::VideoStreamProvider::updateOverlay(EngineVideo* engine,
                                                    const QSet<const Media::OverlaySource*>& hidden) {
    fillOverlay(engine->titleOverlay, outputFrame(projectResizeSettings(engine)), lengthOf(engine->composition),
                usedOverlays(engine, hidden));
    for (const auto& [name, stream] : engine->resourceStreams)
        if (stream->impl)
            videoOverlays.useStream(name, stream->impl);
}

void Controller::VideoStreamProvider::fillOverlay(const boost::intrusive_ptr<GraphicsSceneOverlay>& overlay,
                                                  const Korvel::Conf::FrameInfo& info, long long duration,
                                                  const UsedOverlays& used) {
    // The overlay's thread runs this while the caller waits in Configure.
    overlay->Configure([&info, duration, &used](GraphicsSceneRenderer* renderer) {
        if (used.empty())
            return;
        auto* scene = new QGraphicsScene(renderer);
        scene->setSceneRect(0, 0, info.width, info.height);
        auto* clock = new QTimeLine(static_cast<int>(duration), renderer);
        clock->setEasingCurve(QEasingCurve::Linear);
        clock->setFrameRange(0, static_cast<int>(duration));
        {
            // Titles are built with the clock in the middle of the stream.
            const Korvel::Core::ScopedFunctionCall middle(
                [clock, duration] { clock->setCurrentTime(static_cast<int>(duration * 0.5 + 0.5)); },
                [clock] { clock->setCurrentTime(0); });
            const TitleOverlayProvider& titles = *TitleOverlayProvider::instance();
            for (const auto& [order, title] : used) {
                const Media::OverlaySource& source = *title.overlay;
                if (!source.overlay)
                    continue;
                titles.createOverlayPreset(*source.overlay, static_cast<int>(title.from), static_cast<int>(title.to),
                                           static_cast<int>(source.sourcePosition),
                                           static_cast<int>(source.sourceDuration), clock, scene,
                                           source.moveEnvelope);
            }
            renderer->setScene(scene);
            renderer->setTimeline(clock);
        }
    });
}

void Controller::VideoStreamProvider::syncSlaves(EngineVideo* engine) {
    StreamProvider::syncSlaves(engine);
    syncOverlayResources(engine);
}

void Controller::VideoStreamProvider::syncOverlayResources(EngineVideo* engine) {
    std::set<std::string> needed;
    for (const auto& [order, title] : usedOverlays(engine, {})) {
        if (!title.overlay->overlay)
            continue;
        const std::set<std::string> names = VideoOverlayController::availableResources(title.overlay->overlay);
        needed.insert(names.begin(), names.end());
    }
    bool changed = false;
    for (auto held = engine->resourceStreams.begin(); held != engine->resourceStreams.end();) {
        if (needed.count(held->first)) {
            ++held;
            continue;
        }
        const std::string name = held->first;
        StreamObject* stream = held->second;
        videoOverlays.releaseStream(name);
        held = engine->resourceStreams.erase(held);
        slaveEngines.remove(stream);
        returnStream(stream);
        delete stream;
        // Deleting a resource releases it.
        delete engine->resourceVideos[name];
        engine->resourceVideos.erase(name);
        changed = true;
    }
    for (const std::string& name : needed) {
        if (engine->resourceStreams.count(name))
            continue;
        const Resource::Video* resource = Resource::Controller::acquireVideo(name, engine->stream->source);
        if (!resource)
            continue;
        engine->resourceVideos[name] = resource;
        auto* stream = new StreamObject;
        stream->source = resource->video;
        stream->isUsing = true;
        engine->resourceStreams[name] = stream;
        slaveEngines.insert(stream, engine);
        StreamView::doAdd(stream, false);
        changed = true;
    }
    if (changed)
        forgetReadiness(engine);
}

Types::Image* Controller::VideoStreamProvider::titleSnapshot(const EngineVideo* engine,
                                                             const Composition::Range* range, long long time) {
    const boost::intrusive_ptr<GraphicsSceneOverlay> overlay(new GraphicsSceneOverlay);
    overlay->SetRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const Korvel::Conf::FrameInfo info = outputFrame(projectResizeSettings(engine));
    // Pictured without its keyframed movement.
    Media::OverlaySource still(*overlays.value(range));
    still.moveEnvelope = nullptr;
    UsedOverlays used;
    used.emplace(OverlayOrder{0, 0}, TimedOverlay{&still, range->from, range->to});
    fillOverlay(overlay, info, lengthOf(engine->composition), used);

    Korvel::Proc::CropInfo crop{};
    const auto picture = overlay->GetPicture((range->from + time) * 1000, info, crop);
    if (picture)
        return frameToImage(picture, Qt::transparent);
    QImage empty(static_cast<int>(info.width), static_cast<int>(info.height), QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    return new Types::Image(empty);
}

}  // namespace Composition
