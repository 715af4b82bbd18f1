#include "logic/Stabilization/Controller.h"

#include "logic/Stabilization/FileStabilizer.h"
#include "logic/Stabilization/ICreatorFileStabilizer.h"
#include "logic/Stabilization/Leftovers.h"

#include <interface/Types/String.h>

namespace Stabilization {

Controller::Controller(ICreatorFileStabilizer* creator)
    : PubSub::Agent("Stabilization::Controller"), creator_(creator) {
    subscribeAll(typeid(Types::String).name());
    Leftovers::removeAll();
}

Controller::~Controller() = default;

void Controller::notify(const FileStabilizeRequest& request) {
    const Types::String* path = request.object;
    if (!path)
        return;
    FileStabilizer* executor = creator_->CreateFileStabilizer(*path, request.videoStreamIndex,
                                                              request.audioStreamIndex, request.settings,
                                                              request.duration);
    auto* task = new Task::Object;
    task->type = Task::Object::Computing;
    task->executor = executor;
    jobs_.add(task, path, executor);
    doAdd(task, false);
}

void Controller::notify(const FileStabilizeCancelRequest& request) {
    if (const Task::Object* task = request.object ? jobs_.taskOf(request.object) : nullptr)
        change(task)->state = Task::Object::Cancelled;
}

void Controller::progressChanged(const Task::Object* task) {
    if (const Types::String* path = jobs_.routing(task))
        PubSub::publish(FileStabilizeNotification(path, task->progress, nullptr,
                                                  FileStabilizeNotification::Progressing, 0));
}

void Controller::taskCancelled(const Task::Object* task) {
    if (const Types::String* path = jobs_.routing(task))
        PubSub::publish(FileStabilizeNotification(path, task->progress, nullptr,
                                                  FileStabilizeNotification::Cancelled, 0));
    reaper_.schedule();
}

void Controller::taskFinished(const Task::Object* task) {
    const FileStabilizer* executor = jobs_.executor(task);
    const Types::String* path = jobs_.routing(task);
    if (executor && path) {
        const Types::String output = executor->filePathOutput();
        int status = FileStabilizeNotification::Existing;
        if (task->state == Task::Object::Cancelled)
            status = FileStabilizeNotification::Cancelled;
        else if (output.isEmpty())
            status = FileStabilizeNotification::Failed;
        else if (executor->result() == FileStabilizer::Complete)
            status = FileStabilizeNotification::Written;
        PubSub::publish(FileStabilizeNotification(path, 1.0, &output, status, executor->errorCode()));
    }
    reaper_.schedule();
}

void Controller::reapFinished() {
    for (const Task::Object* task : jobs_.tasks())
        if (task->state == Task::Object::Cancelled || task->state == Task::Object::Finished)
            cleanup(task);
}

void Controller::cleanup(const Task::Object* task) {
    jobs_.erase(task);
    doRemove(task);
}

}  // namespace Stabilization
