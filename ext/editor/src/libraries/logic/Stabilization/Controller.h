#pragma once

#include <logic/Analysis/Jobs.h>

#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Stabilization/Messages.h>
#include <interface/Task/View.h>

#include <util/Scheduler.h>

#include <QtCore/QObject>

namespace Stabilization {

class FileStabilizer;
class ICreatorFileStabilizer;

// Runs file stabilizations as tasks of the "Computing" queue, one task per
// request, and answers on the request's source path with the progress, then
// with one completion (written, kept, failed) or one cancellation. A cancel
// request cancels the first job of that path. At construction it deletes
// the files that the stabilizer of an earlier run left behind. A path object
// that its requester has destroyed gets no more messages. GUI thread only.
class Controller : public QObject,
                   public Task::View,
                   public PubSub::Subscriber<FileStabilizeRequest, FileStabilizeCancelRequest>,
                   public PubSub::Publisher<FileStabilizeNotification> {
public:
    // `creator` is not owned and must outlive the controller.
    explicit Controller(ICreatorFileStabilizer* creator);
    // Cancels nothing: running jobs are left to the task queue.
    ~Controller() override;

    void notify(const FileStabilizeRequest& request) override;
    void notify(const FileStabilizeCancelRequest& request) override;

    void progressChanged(const Task::Object* task) override;
    void taskCancelled(const Task::Object* task) override;
    void taskFinished(const Task::Object* task) override;

private:
    void cleanup(const Task::Object* task);
    void reapFinished();

    ICreatorFileStabilizer* creator_;
    // Each task's path and executor (owned by the task queue, which deletes
    // it when its task goes).
    Analysis::Jobs<Types::String, const FileStabilizer> jobs_;
    Korvel::Util::Scheduler<Controller> reaper_{this, &Controller::reapFinished, 0};
};

}  // namespace Stabilization
