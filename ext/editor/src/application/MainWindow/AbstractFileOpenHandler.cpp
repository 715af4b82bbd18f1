#include "MainWindow/AbstractFileOpenHandler.h"

#include <interface/Media/File.h>

#include <QtCore/QTimer>

#include <glog/logging.h>

namespace {

// Set while any handler reports; the report's box runs a nested event loop.
bool reporting = false;

// The delay after the last file has finished opening.
constexpr int reportDelayMs = 500;

}  // namespace

AbstractFileOpenHandler::AbstractFileOpenHandler(QObject* parent) : QObject(parent) {}

void AbstractFileOpenHandler::watchFile(const Media::File* file) {
    if (file)
        fileObserve(file);
}

void AbstractFileOpenHandler::fileChanged(const Media::File* file, const Media::File* old, const Media::File* now) {
    Media::View<Media::File>::fileChanged(file, old, now);
    for (const auto& entry : objects)
        if (entry.first->isOpening)
            return;
    QTimer::singleShot(reportDelayMs, this, &AbstractFileOpenHandler::processErrors);
}

AbstractFileOpenHandler::Failure AbstractFileOpenHandler::resolve(const Media::File* file) const {
    return file->isFailed ? Failed : Usable;
}

std::set<const Media::File*> AbstractFileOpenHandler::makeFilesAnalyze() const {
    std::set<const Media::File*> failed;
    for (const auto& entry : objects)
        if (resolve(entry.first) != Usable)
            failed.insert(entry.first);
    return failed;
}

void AbstractFileOpenHandler::processErrors() {
    if (reporting)
        return;
    reporting = true;
    struct Clear {
        ~Clear() { reporting = false; }
    } clear;
    makeProcessErrors();
}
