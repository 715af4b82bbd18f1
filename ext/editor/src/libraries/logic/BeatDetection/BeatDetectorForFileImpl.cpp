#include "logic/BeatDetection/BeatDetectorForFileImpl.h"

#include <logic/Analysis/FirstStream.h>

#include <beatfinder/Analyzer.h>

#include <engine/IMediaSource.h>
#include <engine/IStreamAudio.h>
#include <engine/ProcException.h>
#include <engine/core/CoreManager.h>

namespace BeatDetection {

BeatDetectorForFileImpl::BeatDetectorForFileImpl(const Types::String& path) : path_(path) {}

BeatDetectorForFileImpl::~BeatDetectorForFileImpl() = default;

void BeatDetectorForFileImpl::execute(Task::Object::Reporter* reporter) {
    setReporter(reporter);
    try {
        const auto file = Analysis::openFirstAudio(path_);
        if (!file.stream)
            KORVEL_THROW_PROC(Korvel::Proc::ProcException(), Korvel::Proc::TE_CODEC_NOT_SUPPORTED,
                              "The file has no audio stream.");
        setAnalyzer(new Korvel::Proc::BeatDetection::Analyzer(
            file.stream, *Korvel::Core::CoreManager::Instance().GetFilterFactory()));
        run();
    } catch (const std::exception& error) {
        fail(error);
    }
    complete();
}

}  // namespace BeatDetection
