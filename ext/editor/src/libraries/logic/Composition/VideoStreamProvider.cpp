#include "logic/Composition/VideoStreamProvider.h"

#include <logic/Composition/RangePreview.h>
#include <logic/Composition/TransitionEffects.h>
#include <logic/Resource/Video.h>

#include <interface/Media/StreamBuilder.h>
#include <interface/Media/Video.h>

#include <engine/IFilterCutController.h>
#include <engine/IFilterFrameRate.h>
#include <engine/SettingsFilterCutController.h>
#include <engine/SettingsFilterFrameRate.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/rational.hpp>

#include <glog/logging.h>

#include <exception>

namespace Composition {

using Korvel::Proc::SettingsResizer;

namespace {

using VideoBuilder = Media::StreamBuilder<Media::Video, Korvel::Proc::IStreamVideo, SettingsResizer>;

// The fit mode of an output's resize mode; letterbox for unknown modes.
int fitModeOf(int resizeMode) {
    switch (resizeMode) {
    case Media::Video::Stretch:
        return SettingsResizer::FIT_STRETCH;
    case Media::Video::Crop:
        return SettingsResizer::FIT_CROP;
    default:
        return SettingsResizer::FIT_LETTERBOX;
    }
}

}  // namespace

Controller::VideoStreamProvider::VideoStreamProvider(Controller& controller)
    : PubSub::Agent(static_cast<const PubSub::Agent&>(controller)), StreamProvider(controller) {}

Controller::VideoStreamProvider::~VideoStreamProvider() = default;

SettingsResizer Controller::VideoStreamProvider::projectResizeSettings(const EngineVideo* engine) const {
    const Media::Video& output = *engine->stream->source;
    return SettingsResizer(Korvel::Conf::FrameInfo{static_cast<std::uint32_t>(output.width),
                                                   static_cast<std::uint32_t>(output.height), 1, 1},
                           SettingsResizer::KIND_FIT, fitModeOf(output.resizeMode), SettingsResizer::SCALE_DEFAULT);
}

SettingsResizer Controller::VideoStreamProvider::previewResizeSettings() {
    return SettingsResizer(Korvel::Conf::FrameInfo{110, 62, 1, 1}, SettingsResizer::KIND_FIT,
                           SettingsResizer::FIT_LETTERBOX, SettingsResizer::SCALE_BEST);
}

Controller::VideoStreamProvider::StreamRef Controller::VideoStreamProvider::prepareStream(const SlaveType& slave,
                                                                                          EngineVideo* engine) {
    const Composition::Range& range = *slave.range;
    const long long length = (range.to - range.from) * 1000;
    try {
        if (!range.enabled)
            return range.level == MAIN_LEVEL ? engine->createEmptyStream(length) : nullptr;
        const Media::Source<Media::Video>* source = sources.value(&range);
        if (!source)
            return nullptr;
        const VideoBuilder builder(source, slave.stream->impl, projectResizeSettings(engine), length,
                                   engine->stream->source);
        return builder.stream;
    } catch (const std::exception& e) {
        LOG(ERROR) << "Error while stream preparing. Details:" << boost::diagnostic_information(e);
        return nullptr;
    }
}

bool Controller::VideoStreamProvider::generatePreview(const SlaveType& slave, EngineVideo*) {
    // A preview stream is the one frame at its time, shared by the clips of
    // its file that show that time and read again for each range: from its
    // start, or the ranges after the first would find it at its end.
    if (const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& still = slave.stream->preview) {
        still->RequestSeek(0, nullptr);
        still->DoSeek();
    }
    return generateRangePreview(slave.range, sources.value(slave.range), slave.stream->preview,
                                previewResizeSettings(), previewedRanges,
                                "Error while video preview generating. Details:", MissingPreview::Done);
}

void Controller::VideoStreamProvider::detachEngine(EngineVideo* engine) {
    StreamProvider::detachEngine(engine);
    if (engine->stream->isUsing)
        return;
    for (const auto& [name, stream] : engine->resourceStreams) {
        slaveEngines.remove(stream);
        returnStream(stream);
        delete stream;
    }
    // Deleting a resource releases it.
    for (const auto& [name, resource] : engine->resourceVideos)
        delete resource;
    engine->resourceStreams.clear();
    engine->resourceVideos.clear();
}

void Controller::VideoStreamProvider::fillSettings(EngineVideo* engine) {
    const Media::Video& output = *engine->stream->source;
    engine->frameRateFilter->SetSettings(
        Korvel::Proc::SettingsFilterFrameRate(boost::rational<long long>(output.frameRateN, output.frameRateD)));
    engine->cutController->SetSettings(engine->cutSettings());
    updateOverlay(engine, {});
}

void Controller::VideoStreamProvider::fillHoles(EngineVideo* engine) {
    engine->fillers.clear();
    if (levelUsed(engine, MAIN_LEVEL))
        engine->fillGaps(MAIN_LEVEL, holesOf(engine, MAIN_LEVEL));
}

void Controller::VideoStreamProvider::fillTransitions(EngineVideo* engine) {
    fillTransitionEffects(*engine, transitions, EngineVideo::UPPER_LEVEL, &mappedTransitions[engine],
                          [this, engine](int level) { return levelUsed(engine, level); });
}

}  // namespace Composition
