#include "logic/BeatDetection/BeatDetectorImpl.h"

#include <interface/Task/Cancel.h>
#include <interface/Task/Reporter.h>

#include <beatfinder/Analyzer.h>

#include <engine/IStreamAudio.h>

#include <boost/exception/diagnostic_information.hpp>

#include <glog/logging.h>

#include <utility>

namespace BeatDetection {

BeatDetectorImpl::BeatDetectorImpl() = default;

BeatDetectorImpl::BeatDetectorImpl(boost::intrusive_ptr<Korvel::Proc::IStreamAudio> stream,
                                   Korvel::Proc::IFilterFactory& factory)
    : analyzer_(new Korvel::Proc::BeatDetection::Analyzer(std::move(stream), factory)) {}

BeatDetectorImpl::~BeatDetectorImpl() = default;

void BeatDetectorImpl::setAnalyzer(boost::intrusive_ptr<Korvel::Proc::BeatDetection::Analyzer> analyzer) {
    std::lock_guard<std::mutex> lock(mutex_);
    analyzer_ = std::move(analyzer);
}

void BeatDetectorImpl::setReporter(Task::Object::Reporter* reporter) {
    std::lock_guard<std::mutex> lock(mutex_);
    reporter_ = reporter;
}

void BeatDetectorImpl::fail(const std::exception& error) {
    LOG(ERROR) << "Beat detection failed" << boost::diagnostic_information(error);
    std::lock_guard<std::mutex> lock(mutex_);
    result_ = Failed;
    beats_.clear();
}

void BeatDetectorImpl::complete() {
    std::lock_guard<std::mutex> lock(mutex_);
    // A cancel or an error seen during the run stays the outcome.
    if (result_ == None)
        result_ = Completed;
    reporter_ = nullptr;
}

void BeatDetectorImpl::execute(Task::Object::Reporter* reporter) {
    setReporter(reporter);
    try {
        run();
    } catch (const std::exception& error) {
        fail(error);
    }
    complete();
}

void BeatDetectorImpl::run() {
    boost::intrusive_ptr<Korvel::Proc::BeatDetection::Analyzer> analyzer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        analyzer = analyzer_;
    }
    analyzer->SetEventsHandler(this);
    analyzer->Start();
    auto found = analyzer->Beats();
    std::lock_guard<std::mutex> lock(mutex_);
    if (result_ == None)
        beats_ = std::move(found);
}

int BeatDetectorImpl::result() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return result_;
}

std::map<long long, double> BeatDetectorImpl::beats() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return beats_;
}

void BeatDetectorImpl::pause() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (analyzer_)
        analyzer_->Pause();
}

void BeatDetectorImpl::resume() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (analyzer_)
        analyzer_->Resume();
}

void BeatDetectorImpl::OnException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        fail(e);
    } catch (...) {
        fail(std::runtime_error("unknown error"));
    }
}

void BeatDetectorImpl::OnProgress(int percent, long long, long long, int, int) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!reporter_ || result_ == Cancelled)
        return;
    try {
        reporter_->report(percent / 100.0);
    } catch (const Task::Object::Cancel&) {
        result_ = Cancelled;
        beats_.clear();
        if (analyzer_)
            analyzer_->Stop();
    }
}

}  // namespace BeatDetection
