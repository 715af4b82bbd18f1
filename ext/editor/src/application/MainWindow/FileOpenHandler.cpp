#include "MainWindow/FileOpenHandler.h"

#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <util/Dialog/Dialog.h>

FileOpenHandler::FileOpenHandler(QObject* parent)
    : PubSub::Agent("FileOpenHandler"), AbstractFileOpenHandler(parent) {}

void FileOpenHandler::setTimeline(const Timeline::Object* timeline) {
    if (timeline_) {
        PubSub::Subscriber<Timeline::FileAddingNotification>::unsubscribe(timeline_);
        timelineForget(timeline_);
    }
    timeline_ = timeline;
    if (!timeline_)
        return;
    timelineObserve(timeline_);
    PubSub::Subscriber<Timeline::FileAddingNotification>::subscribe(timeline_);
}

void FileOpenHandler::notify(const Timeline::FileAddingNotification& notification) {
    watchFile(notification.file);
}

bool FileOpenHandler::hasClip(const Media::File* file, Timeline::Clip::ClipType type) const {
    for (const auto& entry : timeline_->clips)
        if (entry.first->type == type && entry.first->file == file)
            return true;
    return false;
}

AbstractFileOpenHandler::Failure FileOpenHandler::resolve(const Media::File* file) const {
    const Failure failure = AbstractFileOpenHandler::resolve(file);
    if (failure == Failed || !timeline_ || file->isOpening)
        return failure;
    if (file->videoTracks.empty() && hasClip(file, Timeline::Clip::Video))
        return NoVideoTrack;
    if (file->audioTracks.empty() && hasClip(file, Timeline::Clip::Audio))
        return NoAudioTrack;
    return failure;
}

FileOpenHandler::Analysis FileOpenHandler::analyse() const {
    Analysis analysis;
    analysis.failed = makeFilesAnalyze();
    analysis.unplaced = analysis.failed;
    if (!timeline_)
        return analysis;
    for (const Media::File* file : analysis.failed)
        analysis.partial = analysis.partial || resolve(file) == PartlyUsable;
    for (const auto& entry : timeline_->clips) {
        const Timeline::Clip* clip = entry.first;
        analysis.unplaced.erase(clip->file);
        if (!clip->broken && analysis.failed.count(clip->file) != 0 && resolve(clip->file) != PartlyUsable)
            analysis.clips.push_back(clip);
    }
    return analysis;
}

void FileOpenHandler::makeProcessErrors() {
    Analysis analysis = analyse();
    if (analysis.failed.empty())
        return;
    bool remove = false;
    if (!analysis.unplaced.empty() || !analysis.clips.empty() || analysis.partial) {
        remove = Dialog::showHasFailedFiles(!analysis.clips.empty(), QString(), failureDetail(analysis.failed));
        // Files and clips may have changed while the box was open.
        analysis = analyse();
    }
    for (const Media::File* file : analysis.failed)
        forgetFile(file);
    if (analysis.clips.empty())
        return;
    if (!remove) {
        for (const Timeline::Clip* clip : analysis.clips)
            clipChange(clip)->broken = true;
        return;
    }
    auto edited = timelineChange(timeline_);
    for (const Timeline::Clip* clip : analysis.clips) {
        clipChange(clip)->broken = true;
        edited->clips.erase(clip);
    }
}
