#include "MainWindow/AbstractFileOpenHandler.h"

#include <interface/Media/File.h>
#include <interface/Types/String.h>

#include <glog/logging.h>

namespace {

// Set while any handler reports; the report's box runs a nested event loop.
bool reporting = false;

// The delay after the last file has finished opening.
constexpr int reportDelayMs = 500;

}  // namespace

AbstractFileOpenHandler::AbstractFileOpenHandler(QObject* parent) : QObject(parent) {
    reportTimer_.setSingleShot(true);
    reportTimer_.setInterval(reportDelayMs);
    connect(&reportTimer_, &QTimer::timeout, this, &AbstractFileOpenHandler::processErrors);
}

void AbstractFileOpenHandler::watchFile(const Media::File* file) {
    if (!file)
        return;
    fileObserve(file);
    if (!PubSub::Subscriber<Media::FileOpenFailedNotification>::isSubscribed(file))
        PubSub::Subscriber<Media::FileOpenFailedNotification>::subscribe(file);
}

void AbstractFileOpenHandler::notify(const Media::FileOpenFailedNotification& notification) {
    QStringList& reasons = reasons_[notification.object];
    reasons.clear();
    for (const Korvel::Proc::ProcessingError& error : notification.errors)
        reasons << QString::fromStdString(error.GetErrorDescription());
}

void AbstractFileOpenHandler::fileRemoved(const Media::File* file) {
    PubSub::Subscriber<Media::FileOpenFailedNotification>::unsubscribe(file);
    reasons_.remove(file);
    Media::View<Media::File>::fileRemoved(file);
}

void AbstractFileOpenHandler::forgetFile(const Media::File* file) {
    PubSub::Subscriber<Media::FileOpenFailedNotification>::unsubscribe(file);
    reasons_.remove(file);
    fileForget(file);
}

QString AbstractFileOpenHandler::failureDetail(const std::set<const Media::File*>& files) const {
    QStringList lines;
    for (const Media::File* file : files) {
        QString why;
        switch (resolve(file)) {
        case NoVideoTrack:
            why = tr("it has no video track");
            break;
        case NoAudioTrack:
            why = tr("it has no audio track");
            break;
        case PartlyUsable:
            why = reasons_.value(file).join(QStringLiteral("; ")) + QStringLiteral("; ") +
                  (file->videoTracks.empty() && !file->audioTracks.empty() ? tr("only its sound is used")
                                                                            : tr("the rest of it is used"));
            break;
        default:
            why = reasons_.value(file).join(QStringLiteral("; "));
            if (why.isEmpty())
                why = tr("it can't be read");
            break;
        }
        lines << (file->path ? QString(*file->path) : tr("(no path)")) + QStringLiteral(": ") + why;
    }
    return lines.join(QLatin1Char('\n'));
}

void AbstractFileOpenHandler::fileChanged(const Media::File* file, const Media::File* old, const Media::File* now) {
    Media::View<Media::File>::fileChanged(file, old, now);
    for (const auto& entry : Media::View<Media::File>::objects)
        if (entry.first->isOpening)
            return;
    // The changes that come while a report waits share it.
    if (!reportTimer_.isActive())
        reportTimer_.start();
}

AbstractFileOpenHandler::Failure AbstractFileOpenHandler::resolve(const Media::File* file) const {
    if (file->isFailed)
        return Failed;
    const bool reasoned = !reasons_.value(file).isEmpty();
    return reasoned && file->isOpened && !file->isOpening ? PartlyUsable : Usable;
}

std::set<const Media::File*> AbstractFileOpenHandler::makeFilesAnalyze() const {
    std::set<const Media::File*> failed;
    for (const auto& entry : Media::View<Media::File>::objects)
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
