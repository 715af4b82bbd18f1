#pragma once

#include <logic/Analysis/Jobs.h>

#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Task/View.h>
#include <interface/VideoAnalysis/Messages.h>

#include <util/Scheduler.h>

#include <QtCore/QObject>

namespace VideoAnalysis {

class VideoAnalysisImpl;

// Runs scene detections of video files as tasks of the "Analyzing" queue
// (after waiting beat detections) and answers on the request's routing
// object with Running and the progress, then with Finished and the score of
// every analysed frame (time in milliseconds), Failed, or Cancelled once a
// cancel came. A routing object that its client has destroyed gets no more
// messages. GUI thread only.
class Controller : public QObject,
                   public Task::View,
                   public PubSub::Subscriber<FileSceneDetectRequest, CancelRequest>,
                   public PubSub::Publisher<SceneDetectionNotification> {
public:
    Controller();
    // Cancels nothing: running jobs are left to the task queue.
    ~Controller() override;

    void notify(const FileSceneDetectRequest& request) override;
    void notify(const CancelRequest& request) override;

    void progressChanged(const Task::Object* task) override;
    void taskCancelled(const Task::Object* task) override;
    void taskFinished(const Task::Object* task) override;

private:
    void finalize();

    Analysis::Jobs<SubscriptionObject, VideoAnalysisImpl> jobs_;
    Korvel::Util::Scheduler<Controller> finalizer_{this, &Controller::finalize, 0};
};

}  // namespace VideoAnalysis
