#pragma once

#include <interface/Connection/View.h>
#include <interface/Task/View.h>
#include <logic/Media/FileStamp.h>
#include <util/Scheduler.h>

#include <QtCore/QObject>

#include <map>
#include <memory>

namespace FilePreset {
class Preset;
}

namespace Media {

class File;
class ICreatorFileParser;

// Owns every media file of the editor and opens them: a file added with its
// path and isOpening set is parsed on the "Blocking" task queue, and back on
// the GUI thread its tracks and composition are published, then the file as
// opened or failed. Clean parse results serve later opens of the same path
// while the file on disk keeps its size and modification time. Tells through
// isBusy() and isIdle() whether it still holds files or tasks.
class Controller : public QObject,
                   public Task::View,
                   public Connection::View<Media::File, FilePreset::Preset> {
    Q_OBJECT

public:
    class FileEngine;
    class FileProvider;

    explicit Controller(Media::ICreatorFileParser* parserCreator);
    ~Controller() override;

    // Queues the executor as a new task: "Blocking" for a file parser,
    // "Computing" otherwise.
    void start(Task::Object::Executor* e);
    // Removes the task of the executor; the task queue deletes the executor.
    void cancel(Task::Object::Executor* e);
    void taskFinished(const Task::Object* t) override;
    // Removes the tasks that have finished.
    void reapFinished();
    void updateBusyStatus();

    // Links `p` to `f`, replacing an older preset of `f`; takes `p`.
    void registerFilePreset(const Media::File* f, const FilePreset::Preset* p);
    void unRegisterFilePreset(const Media::File* f);

    Media::ICreatorFileParser* fileParserCreator() const { return parserCreator; }

signals:
    void isBusy();
    void isIdle();

private:
    std::unique_ptr<FileProvider> fileProvider;
    Media::ICreatorFileParser* parserCreator;
    Korvel::Util::Scheduler<Controller> reapScheduler;
    std::map<Task::Object::Executor*, const Task::Object*> executor2task;
    bool busy = false;
    std::map<const Media::File*, const FilePreset::Preset*> file2preset;
};

}  // namespace Media
