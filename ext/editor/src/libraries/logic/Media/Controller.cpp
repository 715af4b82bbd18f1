#include "logic/Media/Controller.h"

#include "logic/Media/FileProvider.h"

#include <interface/FilePreset/Preset.h>
#include <media/FileParser.h>

#include <vector>

namespace Media {

Controller::Controller(Media::ICreatorFileParser* parserCreator)
    : PubSub::Agent("Media::Controller"), parserCreator(parserCreator), reapScheduler(this, &Controller::reapFinished, 0) {
    fileProvider = std::make_unique<FileProvider>(*this);
}

Controller::~Controller() {
    fileProvider.reset();
    for (const auto& entry : file2preset)
        delete entry.second;
}

void Controller::start(Task::Object::Executor* e) {
    auto* task = new Task::Object;
    task->type = dynamic_cast<Media::FileParser*>(e) ? Task::Object::Blocking : Task::Object::Computing;
    task->priority = 1;
    task->state = Task::Object::Pending;
    task->executor = e;
    executor2task[e] = task;
    Task::View::doAdd(task, false);
}

void Controller::cancel(Task::Object::Executor* e) {
    const auto entry = executor2task.find(e);
    if (entry == executor2task.end())
        return;
    const Task::Object* task = entry->second;
    executor2task.erase(entry);
    Task::View::doRemove(task);
}

void Controller::taskFinished(const Task::Object* t) {
    auto* parser = dynamic_cast<Media::FileParser*>(t->executor);
    if (parser && fileProvider->knows(parser))
        fileProvider->finalize(parser);
    reapScheduler.schedule();
    updateBusyStatus();
}

void Controller::reapFinished() {
    const auto tasks = executor2task;
    for (const auto& entry : tasks)
        if (entry.second->state == Task::Object::Finished)
            cancel(entry.first);
}

void Controller::updateBusyStatus() {
    const bool now = fileProvider && fileProvider->holdsWork();
    if (now && !busy) {
        busy = true;
        emit isBusy();
    } else if (!now && busy) {
        busy = false;
        emit isIdle();
    }
}

void Controller::registerFilePreset(const Media::File* f, const FilePreset::Preset* p) {
    unRegisterFilePreset(f);
    file2preset[f] = p;
    addSource(f);
    addConnection(f, p);
}

void Controller::unRegisterFilePreset(const Media::File* f) {
    const auto entry = file2preset.find(f);
    if (entry == file2preset.end())
        return;
    const FilePreset::Preset* preset = entry->second;
    removeConnection(f, preset);
    removeSource(f);
    file2preset.erase(entry);
    delete preset;
}

}  // namespace Media
