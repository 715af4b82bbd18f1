#include "logic/Composition/EngineVideo.h"

#include <logic/Overlay/GraphicsSceneOverlay.h>

#include <interface/Media/Source.h>
#include <interface/Media/Video.h>
#include <interface/Stream/Object.h>

#include <engine/IFilterFactory.h>
#include <engine/IFilterFrameRate.h>
#include <engine/IFilterOverlay.h>
#include <engine/Settings.h>
#include <engine/SettingsFilterCutController.h>
#include <engine/SettingsFilterFrameRate.h>
#include <engine/compose/IMappedEffect.h>
#include <engine/compose/IStreamLockable.h>
#include <engine/compose/SettingsEffectImageBlender.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/SettingsFrameUploader.h>

#include <glog/logging.h>

namespace Composition {

using namespace Korvel::Proc;

namespace {

// Antialiasing of shapes and text, smooth pixmaps, high-quality antialiasing.
constexpr int TITLE_RENDER_HINTS = 15;

}  // namespace

EngineVideo::EngineVideo(const Stream::Object<Media::Video, IStreamVideo>* stream) : StreamEngine(stream) {
    const Media::Video& video = format();
    mainMap = required(filters().CreateSmartMapVideo(ImplNames::DEFAULT), "main map");
    upperMap = required(filters().CreateSmartMapVideo(ImplNames::DEFAULT), "upper map");

    titleOverlay = new GraphicsSceneOverlay;
    titleOverlay->SetRenderHints(QPainter::RenderHints(TITLE_RENDER_HINTS));

    boost::intrusive_ptr<IStreamVideo> chain = upperMap;
    if (!video.forExport)
        chain = required(filters().CreateFilter(chain, SettingsFrameUploader(), ImplNames::DEFAULT), "frame uploader");

    overlayFilter = required(filters().CreateOverlayFilter(chain, ImplNames::DEFAULT), "overlay filter");
    overlayFilter->SetOverlayProvider(titleOverlay);

    cutController = required(filters().CreateCutControllerVideo(SettingsFilterCutController(), ImplNames::DEFAULT),
                             "cut controller");
    const auto cut = required(cutController->Connect(overlayFilter), "cut stream");

    const SettingsFilterFrameRate rate(boost::rational<long long>(video.frameRateN, video.frameRateD));
    frameRateFilter = required(boost::dynamic_pointer_cast<IFilterFrameRate>(
                                   filters().CreateFilter(cut, rate, ImplNames::DEFAULT)),
                               "frame-rate filter");

    output = IStreamVideoLockable::Create(frameRateFilter);
}

EngineVideo::~EngineVideo() = default;

boost::intrusive_ptr<ISmartMapVideo> EngineVideo::level2map(int level) {
    return level == UPPER_LEVEL ? upperMap : mainMap;
}

boost::intrusive_ptr<IStreamVideo> EngineVideo::impl() {
    return output;
}

void EngineVideo::lock() {
    // output is made by IStreamVideoLockable::Create and never replaced.
    auto& lockable = static_cast<IStreamVideoLockable&>(*output);
    lockable.Lock();
    try {
        upperMap->Lock();
        try {
            mainMap->Lock();
        } catch (...) {
            upperMap->Unlock();
            throw;
        }
    } catch (...) {
        lockable.Unlock();
        throw;
    }
}

void EngineVideo::unlock() {
    mainMap->Unlock();
    upperMap->Unlock();
    static_cast<IStreamVideoLockable&>(*output).Unlock();
}

void EngineVideo::fixup() {
    const long long span = length() * 1000;
    if (span <= 0)
        return;

    const long long mainDuration = mainMap->GetDuration();
    if (mainDuration > -1000 && mainDuration < 1000) {
        if (const auto black = createEmptyStream(span)) {
            if (const auto filler = mainMap->AddStream(black)) {
                filler->SetPosition(0);
                fillers.append(filler);
            }
        }
    }

    if (const auto base = upperMap->AddStream(mainMap)) {
        base->SetPosition(0);
        base->SetZOrder(-1);
        fillers.append(base);
    }

    const auto blender =
        Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(
            SettingsEffectImageBlender::CLASS_ID, ImplNames::OGL);
    if (!blender) {
        LOG(ERROR) << "No image blender: level " << UPPER_LEVEL << " is not blended over the main level";
        return;
    }
    if (const auto blending = upperMap->AddEffect(blender, 0, span))
        effects.append(blending);
    else
        LOG(ERROR) << "The image blender has not been mapped over [0, " << span << "] us";
}

bool EngineVideo::isReady() const {
    if (!StreamEngine::isReady())
        return false;
    for (const auto& [name, resource] : resourceStreams) {
        if (!resource || !resource->isAvailable)
            return false;
    }
    return true;
}

bool EngineVideo::isReady(const StreamObject* stream) const {
    for (const auto& [name, resource] : resourceStreams) {
        if (resource == stream)
            return stream->isAvailable;
    }
    return StreamEngine::isReady(stream);
}

long long EngineVideo::previewTime(const Media::Source<Media::Video>* const source) const {
    if (!source)
        return 0;
    return source->reversed ? source->sourceDuration - source->from : source->from;
}

}  // namespace Composition
