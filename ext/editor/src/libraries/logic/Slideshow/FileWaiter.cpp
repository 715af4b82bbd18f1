#include "logic/Slideshow/FileWaiter.h"

#include <algorithm>

FileWaiter::FileWaiter(const std::vector<const Media::File*>& files, QObject* parent)
    : PubSub::Agent("FileWaiter"), QObject(parent), waiting_(files) {
    for (const Media::File* file : files)
        if (!fileIsObserved(file))
            fileObserve(file);
}

void FileWaiter::fileOpened(const Media::File* file) {
    impl(file);
}

void FileWaiter::fileFailed(const Media::File* file) {
    impl(file);
}

void FileWaiter::impl(const Media::File* file) {
    const auto found = std::find(waiting_.begin(), waiting_.end(), file);
    if (found == waiting_.end())
        return;
    waiting_.erase(found);
    if (waiting_.empty())
        emit filesHandled();
}
