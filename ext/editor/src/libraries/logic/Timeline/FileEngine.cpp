#include "logic/Timeline/FileEngine.h"

#include <algorithm>
#include <vector>

namespace Timeline {

Controller::FileEngine::FileEngine(Controller& controller)
    : PubSub::Agent("Timeline::Controller"), controller_(controller) {}

void Controller::FileEngine::addFile(Media::File* file, const Timeline::Object* timeline) {
    timelines_[file] = timeline;
    if (fileIsObserved(file))
        return;
    // Listing the file brings the layout hints that others link to it.
    presets_.addSource(file);
    doAdd(file, false);
}

Media::File* Controller::FileEngine::addNewFile(std::unique_ptr<Media::File> file, const Timeline::Object* timeline) {
    Media::File* added = file.get();
    addFile(added, timeline);
    if (!fileIsObserved(added))
        untaken_.emplace(added, std::move(file));
    else
        file.release();  // the media controller's now
    return added;
}

bool Controller::FileEngine::records(const Media::File* file, const Timeline::Object* timeline) const {
    const auto found = timelines_.find(file);
    return found != timelines_.end() && found->second == timeline;
}

const Timeline::Object* Controller::FileEngine::timelineOf(const Media::File* file) const {
    const auto found = timelines_.find(file);
    return found == timelines_.end() ? nullptr : found->second;
}

const FilePreset::Preset* Controller::FileEngine::presetOf(const Media::File* file) const {
    const auto& presets = presets_.connection(file);
    return presets.empty() ? nullptr : *presets.begin();
}

void Controller::FileEngine::removeFile(const Media::File* file) {
    timelines_.erase(file);
    presets_.removeSource(file);
    if (fileIsObserved(file))
        doRemove(file);
    untaken_.erase(file);
}

void Controller::FileEngine::removeFiles(const Timeline::Object* timeline) {
    std::vector<const Media::File*> files;
    for (const auto& [file, recorded] : timelines_)
        if (recorded == timeline)
            files.push_back(file);
    for (const Media::File* file : files)
        removeFile(file);
}

void Controller::FileEngine::fileAdded(const Media::File* file) {
    FileAddingNotification notification(timelineOf(file));
    notification.file = file;
    PubSub::publish(notification);
}

void Controller::FileEngine::fileChanged(const Media::File* file, const Media::File* old, const Media::File* now) {
    Media::View<Media::File>::fileChanged(file, old, now);
    if (old->isOpening && !now->isOpening)
        controller_.invalidateOpenedCompositions();
}

void Controller::FileEngine::fileOpened(const Media::File* file) {
    analysed(file);
    controller_.fileOpened(file);
}

void Controller::FileEngine::fileFailed(const Media::File* file) {
    analysed(file);
    controller_.fileFailed(file);
}

void Controller::FileEngine::analysed(const Media::File* file) {
    const auto& pending = controller_.pendingFiles;
    if (std::find(pending.begin(), pending.end(), file) != pending.end())
        PubSub::publish(UserFileAnalyzedNotification(file));
}

}  // namespace Timeline
