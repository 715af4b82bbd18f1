#include "logic/Composition/AudioStreamProvider.h"

#include <logic/Composition/RangePreview.h>
#include <logic/Composition/TransitionEffects.h>

#include <interface/Composition/Range.h>
#include <interface/Media/StreamBuilder.h>
#include <interface/Stream/Object.h>

#include <engine/SampleInfo.h>
#include <engine/SettingsFilterCutController.h>

#include <boost/exception/diagnostic_information.hpp>

#include <glog/logging.h>

#include <exception>
#include <optional>

namespace Composition {

Controller::AudioStreamProvider::AudioStreamProvider(Controller& controller)
    : PubSub::Agent(controller), StreamProvider(controller) {}

Controller::AudioStreamProvider::~AudioStreamProvider() = default;

Controller::AudioStreamProvider::StreamRef Controller::AudioStreamProvider::prepareStream(const SlaveType& slave,
                                                                                        EngineAudio* engine) {
    const Composition::Range& range = *slave.range;
    const long long duration = (range.to - range.from) * 1000;
    if (!range.enabled) {
        // Silence keeps a crossfading level continuous.
        return engine->crossfadingLevels().contains(range.level) ? engine->createEmptyStream(duration) : nullptr;
    }
    try {
        const Media::StreamBuilder<Media::Audio, Korvel::Proc::IStreamAudio, Korvel::Conf::SampleInfo> builder(
            sources.value(slave.range), slave.stream->impl, engine->sampleInfo(), duration, engine->stream->source);
        return builder.stream;
    } catch (const std::exception& e) {
        LOG(ERROR) << "Error while stream preparing. Details:" << boost::diagnostic_information(e);
    }
    return engine->createEmptyStream(duration);
}

bool Controller::AudioStreamProvider::generatePreview(const SlaveType& slave, EngineAudio* engine) {
    return generateRangePreview(slave.range, sources.value(slave.range), slave.stream->preview, engine->sampleInfo(),
                                previewedRanges, "Error while audio preview generating. Details:",
                                MissingPreview::Retry);
}

void Controller::AudioStreamProvider::fillSettings(EngineAudio* engine) {
    const Korvel::Conf::SampleInfo info = engine->sampleInfo();
    for (const auto& map : engine->levelMaps)
        map->SetSampleInfo(info);
    engine->levelMixer->Refresh();
    engine->cutController->SetSettings(engine->cutSettings());
}

void Controller::AudioStreamProvider::fillHoles(EngineAudio* engine) {
    engine->fillers.clear();
    for (const int level : engine->crossfadingLevels())
        engine->fillGaps(level, holesOf(engine, level));
}

void Controller::AudioStreamProvider::fillTransitions(EngineAudio* engine) {
    fillTransitionEffects(*engine, transitions, std::nullopt, &mappedTransitions[engine],
                          [this, engine](int level) { return levelUsed(engine, level); });
}

}  // namespace Composition
