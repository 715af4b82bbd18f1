#include "handlers/BeatDetectionHandler.h"

#include "handlers/JobProgress.h"

#include <logic/Analysis/BeatDetectionHelper.h>

#include <interface/BeatDetection/SubscriptionObject.h>

#include <glog/logging.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include <typeinfo>

namespace {

const char* const agentName = "BeatDetectionHandler";

QString translated(const char* text) { return QCoreApplication::translate("QObject", text); }

}  // namespace

class BeatDetectionHandler::ProgressHelper : public JobProgress {
public:
    explicit ProgressHelper(BeatDetectionHandler& handler)
        : PubSub::Agent(agentName),
          JobProgress(&handler, translated("Beat Detection"), translated("Detecting audio beats..."), translated("Cancel"), true),
          handler_(handler) {}

    void canceled(const Report::Progress*) override {
        if (handler_.beatHelper)
            handler_.beatHelper->cancel();
    }

private:
    BeatDetectionHandler& handler_;
};

BeatDetectionHandler::BeatDetectionHandler(QWidget* parent) : PubSub::Agent(agentName), QObject(parent) {
    subscribeAll(typeid(BeatDetection::SubscriptionObject).name());
}

BeatDetectionHandler::~BeatDetectionHandler() { unsubscribeAll(typeid(BeatDetection::SubscriptionObject).name()); }

void BeatDetectionHandler::setPlayback(const Playback::Object* playback) {
    if (playback_)
        Playback::View::playbackForget(playback_);
    playback_ = playback;
    if (playback_)
        Playback::View::playbackObserve(playback_);
}

void BeatDetectionHandler::setTimeline(const Timeline::Object* timeline) {
    if (timeline_)
        Timeline::View::timelineForget(timeline_);
    timeline_ = timeline;
    if (timeline_)
        Timeline::View::timelineObserve(timeline_);
}

void BeatDetectionHandler::notify(const BeatDetection::StartDetectionRequest& request) {
    auto* helper = new BeatDetectionHelper(request.object, this);
    beatHelper = helper;
    helper->audio = request.audio;
    connect(helper, &AbstractAnalyzeHelper::stateChanged, this, &BeatDetectionHandler::controlBeatHelperState);
    connect(helper, &AbstractAnalyzeHelper::progress, this, &BeatDetectionHandler::processProgress);
    helper->start();
}

void BeatDetectionHandler::processProgress(int percent) {
    if (!progressHelper)
        progressHelper = new ProgressHelper(*this);
    progressHelper->setPassed(percent);
}

void BeatDetectionHandler::controlBeatHelperState() {
    if (!beatHelper)
        return;
    const Progress::State state = beatHelper->state;
    if (state != Progress::Failed && state != Progress::Cancelled && state != Progress::Finished)
        return;
    if (state == Progress::Failed)
        LOG(ERROR) << "Beat detection failed";
    if (progressHelper)
        progressHelper->deleteLater();
    beatHelper->deleteLater();
}
