#pragma once

#include <logic/Analysis/Jobs.h>

#include <interface/BeatDetection/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Stream/View.h>
#include <interface/Task/View.h>

#include <util/Scheduler.h>

#include <QtCore/QObject>

#include <map>
#include <memory>
#include <vector>

class QTimer;

namespace Korvel::Proc {
class IStreamAudio;
}

namespace BeatDetection {

class BeatDetector;

// Runs beat detections as tasks: of the processing stream of a model audio
// object (on the "Analyzing" queue) or of a file ("Computing"), and answers
// on the request's routing object with Running and the progress, then with
// Finished and the rhythm (null when no beat was found), Failed, or
// Cancelled once a cancel came.
//
// The stream of an audio object is asked of its provider and waited for
// without blocking: the task starts when the stream becomes available;
// a stream that nobody provides, or that is not ready within the wait limit,
// fails the detection. A routing object that its client has destroyed gets
// no more messages. GUI thread only.
class Controller : public QObject,
                   public Task::View,
                   public Stream::View<Media::Audio, Korvel::Proc::IStreamAudio>,
                   public PubSub::Subscriber<DetectRequest, CancelRequest, PauseRequest, ResumeRequest,
                                             DetectBeatsFromFileRequest>,
                   public PubSub::Publisher<DetectionNotification> {
public:
    // `streamWaitLimit` in milliseconds.
    explicit Controller(int streamWaitLimit = 30000);
    // Cancels nothing: running jobs are left to the task queue.
    ~Controller() override;

    void notify(const DetectRequest& request) override;
    void notify(const CancelRequest& request) override;
    void notify(const PauseRequest& request) override;
    void notify(const ResumeRequest& request) override;
    void notify(const DetectBeatsFromFileRequest& request) override;

    void progressChanged(const Task::Object* task) override;
    void taskCancelled(const Task::Object* task) override;
    void taskFinished(const Task::Object* task) override;
    void isAvailable(const StreamObject* object, bool value) override;

    // The rhythm interval of every result, in milliseconds.
    static constexpr long long rhythmInterval = 2000;

private:
    struct Wait;

    void startTask(const SubscriptionObject* routing, BeatDetector* detector, Task::Object::Type type);
    void startFromStream(const StreamObject* object);
    // Ends a wait for a stream: the stream request goes at the next finalize.
    std::unique_ptr<Wait> endWait(const StreamObject* object);
    void waitExpired(const StreamObject* object);
    void publish(const SubscriptionObject* routing, Object* rhythm, Progress::State state, double progress);
    void finalize();

    const int streamWaitLimit_;
    Analysis::Jobs<SubscriptionObject, BeatDetector> jobs_;
    std::map<const StreamObject*, std::unique_ptr<Wait>> waits_;
    // Stream requests whose use has ended, released by finalize.
    std::vector<std::unique_ptr<StreamObject>> released_;
    Korvel::Util::Scheduler<Controller> finalizer_{this, &Controller::finalize, 0};
};

}  // namespace BeatDetection
