#include "logic/Timeline/FileEngine.h"

#include <vector>

namespace Timeline {

Controller::FileEngine::FileEngine() : PubSub::Agent("Timeline::Controller") {}

void Controller::FileEngine::addFile(Media::File* file, const Timeline::Object* timeline) {
    timelines_[file] = timeline;
    if (!fileIsObserved(file))
        doAdd(file, false);
}

bool Controller::FileEngine::records(const Media::File* file, const Timeline::Object* timeline) const {
    const auto found = timelines_.find(file);
    return found != timelines_.end() && found->second == timeline;
}

void Controller::FileEngine::removeFile(const Media::File* file) {
    timelines_.erase(file);
    // A file that no media controller took is not followed: there is no
    // one to ask.
    if (fileIsObserved(file))
        doRemove(file);
}

void Controller::FileEngine::removeFiles(const Timeline::Object* timeline) {
    std::vector<const Media::File*> files;
    for (const auto& [file, recorded] : timelines_)
        if (recorded == timeline)
            files.push_back(file);
    for (const Media::File* file : files)
        removeFile(file);
}

}  // namespace Timeline
