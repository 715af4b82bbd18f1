#include "logic/VideoAnalysis/VideoAnalysisImpl.h"

#include "logic/Analysis/Analyzer.h"
#include "logic/Analysis/FirstStream.h"
#include "logic/VideoAnalysis/DHSVFrameAnalyzer.h"

#include <interface/Task/Cancel.h>
#include <interface/Task/Reporter.h>

#include <engine/IMediaSource.h>
#include <engine/ProcException.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>

#include <boost/exception/diagnostic_information.hpp>

#include <glog/logging.h>

namespace VideoAnalysis {

VideoAnalysisImpl::VideoAnalysisImpl(const Types::String& path)
    : frames_(DHSVFrameAnalyzer::Create(Korvel::Core::CoreManager::Instance().GetEffectFactory())), path_(path) {}

VideoAnalysisImpl::~VideoAnalysisImpl() = default;

void VideoAnalysisImpl::fail(const std::exception& error) {
    LOG(ERROR) << "Video analysis failed" << boost::diagnostic_information(error);
    std::lock_guard<std::mutex> lock(mutex_);
    failed_ = true;
}

void VideoAnalysisImpl::execute(Task::Object::Reporter* reporter) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        reporter_ = reporter;
    }
    try {
        const auto file = Analysis::openFirstVideo(path_);
        if (!file.stream)
            KORVEL_THROW_PROC(Korvel::Proc::ProcException(), Korvel::Proc::TE_CODEC_NOT_SUPPORTED,
                              "The file has no video stream.");
        boost::intrusive_ptr<Korvel::Proc::IStreamAnalyzer<Korvel::Proc::IStreamVideo>> analyzer(
            new Analysis::Analyzer<Korvel::Proc::IStreamVideo>(file.stream));
        analyzer->AddObjectDetector(frames_);
        analyzer->SetEventsHandler(this);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            analyzer_ = analyzer;
        }
        analyzer->Start();
        file.stream->ReleaseInternalData();
    } catch (const std::exception& error) {
        fail(error);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    reporter_ = nullptr;
}

bool VideoAnalysisImpl::failed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failed_;
}

std::map<long long, double> VideoAnalysisImpl::scores() const { return frames_->GetStatMap(); }

void VideoAnalysisImpl::OnException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        fail(e);
    }
}

void VideoAnalysisImpl::OnProgress(int percent, long long, long long, int, int) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!reporter_)
        return;
    try {
        reporter_->report(percent / 100.0);
    } catch (const Task::Object::Cancel&) {
        if (analyzer_)
            analyzer_->Stop();
    }
}

}  // namespace VideoAnalysis
