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
    paths_.insert(task, path);
    executors_.insert(task, executor);
    doAdd(task, false);
}

void Controller::notify(const FileStabilizeCancelRequest& request) {
    for (auto it = paths_.cbegin(); it != paths_.cend(); ++it)
        if (it.value() == request.object) {
            change(it.key())->state = Task::Object::Cancelled;
            return;
        }
}

void Controller::progressChanged(const Task::Object* task) {
    const Types::String* path = paths_.value(task);
    if (path)
        PubSub::publish(FileStabilizeNotification(path, task->progress, nullptr,
                                                  FileStabilizeNotification::Progressing, 0));
}

void Controller::taskCancelled(const Task::Object* task) {
    if (const Types::String* path = paths_.value(task))
        PubSub::publish(FileStabilizeNotification(path, task->progress, nullptr,
                                                  FileStabilizeNotification::Cancelled, 0));
    reaper_.schedule();
}

void Controller::taskFinished(const Task::Object* task) {
    const FileStabilizer* executor = executors_.value(task);
    const Types::String* path = paths_.value(task);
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
    const auto tasks = paths_.keys();
    for (const Task::Object* task : tasks)
        if (task->state == Task::Object::Cancelled || task->state == Task::Object::Finished)
            cleanup(task);
}

void Controller::cleanup(const Task::Object* task) {
    paths_.remove(task);
    executors_.remove(task);
    doRemove(task);
}

}  // namespace Stabilization
