#include "logic/Slideshow/PreviewExtractorImpl.h"

#include "logic/Slideshow/FrameExtractor.h"

#include <interface/Media/Video.h>
#include <interface/Task/Object.h>

#include <engine/IDataVideo.h>
#include <engine/IStreamVideo.h>

#include <algorithm>
#include <set>

namespace Slideshow {

namespace {

using StreamView = Message::View<Stream::Object<Media::Video, Korvel::Proc::IStreamVideo>>;
using TaskView = Message::View<Task::Object>;
using LinkView = Connection::View<Media::Video, Types::Image>;

}  // namespace

PreviewExtractor::PreviewExtractor() : impl_(std::make_unique<Impl>()) {}

PreviewExtractor::~PreviewExtractor() = default;

void PreviewExtractor::requestPreview(const Media::Video* video, int angle) {
    impl_->requestPreview(video, angle);
}

void PreviewExtractor::abortPreview(const Media::Video* video) {
    impl_->abortPreview(video);
}

PreviewExtractor::Impl::Impl()
    : PubSub::Agent("Slideshow::PreviewExtractor"), releaseScheduler(this, &Impl::releaseStreams, 500),
      requestScheduler(this, &Impl::requestStreams, 0), reapScheduler(this, &Impl::reapFinished, 0),
      updateScheduler(this, &Impl::updatePreviews, 0) {}

PreviewExtractor::Impl::~Impl() {
    // The tasks and their extractors belong to the task queue; a task left
    // running is cancelled and given up. Borrowed streams go back, so that
    // their provider holds no object of ours.
    for (const auto& [task, extractor] : taskExtractors) {
        if (task->state == Task::Object::Pending)
            TaskView::change(task)->state = Task::Object::Cancelled;
        TaskView::doRemove(task);
    }
    for (const StreamObject* stream : streamsOf(nullptr)) {
        StreamView::doRemove(stream);
        delete stream;
    }
}

std::vector<const PreviewExtractor::Impl::StreamObject*> PreviewExtractor::Impl::streamsOf(
    const Media::Video* video) const {
    std::vector<const StreamObject*> found;
    for (const auto& entry : StreamView::objects)
        if (!video || entry.first->source == video)
            found.push_back(entry.first);
    return found;
}

void PreviewExtractor::Impl::requestPreview(const Media::Video* video, int angle) {
    requestedAngles[video] = angle;
    const auto cached = cachedFrames.find(video);
    if (cached != cachedFrames.end() && !extracting(video))
        startExtraction(video, nullptr, cached->second);
    else if (cached == cachedFrames.end())
        requestScheduler.schedule();
}

bool PreviewExtractor::Impl::extracting(const Media::Video* video) const {
    const auto task = videoTasks.find(video);
    return task != videoTasks.end() && task->second->state != Task::Object::Finished &&
           task->second->state != Task::Object::Cancelled;
}

void PreviewExtractor::Impl::abortPreview(const Media::Video* video) {
    for (const StreamObject* stream : streamsOf(video))
        if (!stream->isAvailable) {
            StreamView::doRemove(stream);
            delete stream;
        }
    requestedAngles.erase(video);
    cachedFrames.erase(video);
    const auto task = videoTasks.find(video);
    if (task != videoTasks.end() && task->second->state != Task::Object::Finished &&
        task->second->state != Task::Object::Cancelled)
        TaskView::change(task->second)->state = Task::Object::Cancelled;
}

void PreviewExtractor::Impl::requestStreams() {
    std::set<const Media::Video*> asked;
    for (const StreamObject* stream : streamsOf(nullptr))
        asked.insert(stream->source);
    for (const auto& entry : requestedAngles) {
        const Media::Video* video = entry.first;
        if (asked.count(video) || cachedFrames.count(video) || extracting(video))
            continue;
        auto* stream = new StreamObject;
        stream->source = video;
        stream->isUsing = true;
        stream->isAvailable = false;
        StreamView::doAdd(stream, false);
        // A provider with a stream at hand gives it with the add.
        if (stream->isAvailable)
            startFromStream(stream);
    }
}

void PreviewExtractor::Impl::streamChanged(const StreamObject* stream, const StreamObject* old) {
    if (!old->isAvailable && stream->isAvailable)
        startFromStream(stream);
}

void PreviewExtractor::Impl::startFromStream(const StreamObject* stream) {
    startExtraction(stream->source, stream->impl, nullptr);
}

void PreviewExtractor::Impl::startExtraction(const Media::Video* video,
                                             boost::intrusive_ptr<Korvel::Proc::IStreamVideo> stream,
                                             boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame) {
    const auto angle = requestedAngles.find(video);
    auto* extractor =
        new FrameExtractor(video, angle == requestedAngles.end() ? 0 : angle->second, std::move(stream), std::move(frame));
    auto* task = new Task::Object;
    task->type = Task::Object::Computing;
    task->priority = 1;
    task->state = Task::Object::Pending;
    task->executor = extractor;
    taskExtractors[task] = extractor;
    videoTasks[video] = task;
    TaskView::doAdd(task, false);
}

void PreviewExtractor::Impl::taskFinished(const Task::Object* task) {
    const auto found = taskExtractors.find(task);
    if (found == taskExtractors.end())
        return;
    const FrameExtractor& extractor = *found->second;
    const Media::Video* video = extractor.video();
    giveBackStreamOf(extractor);
    reapScheduler.schedule();
    // An aborted video wants nothing more.
    if (!requestedAngles.count(video))
        return;
    if (extractor.frame())
        cachedFrames[video] = extractor.frame();
    const int wanted = requestedAngles.at(video);
    if (extractor.frame() && wanted != extractor.angle()) {
        // Turned again while this one ran: the last angle from the kept frame.
        startExtraction(video, nullptr, extractor.frame());
        return;
    }
    if (extractor.result())
        readyPreviews[video] = *extractor.result();
    updateScheduler.schedule();
}

void PreviewExtractor::Impl::taskCancelled(const Task::Object* task) {
    const auto found = taskExtractors.find(task);
    if (found == taskExtractors.end())
        return;
    giveBackStreamOf(*found->second);
    reapScheduler.schedule();
}

void PreviewExtractor::Impl::giveBackStreamOf(const FrameExtractor& extractor) {
    if (!extractor.stream())
        return;
    for (const StreamObject* stream : streamsOf(nullptr))
        if (stream->impl == extractor.stream() &&
            std::find(streamsToRelease.begin(), streamsToRelease.end(), stream) == streamsToRelease.end())
            streamsToRelease.push_back(stream);
    releaseScheduler.schedule();
}

void PreviewExtractor::Impl::releaseStreams() {
    for (const StreamObject* stream : std::exchange(streamsToRelease, {}))
        if (StreamView::objects.count(stream)) {
            StreamView::doRemove(stream);
            delete stream;
        }
    // Requests that found the stream still lent ask for a new one now.
    if (!requestedAngles.empty())
        requestScheduler.schedule();
}

void PreviewExtractor::Impl::updatePreviews() {
    for (const auto& [video, image] : std::exchange(readyPreviews, {})) {
        LinkView::addConnection(video, &image);
        LinkView::removeConnection(video, &image);
        requestedAngles.erase(video);
    }
}

void PreviewExtractor::Impl::reapFinished() {
    for (auto entry = taskExtractors.begin(); entry != taskExtractors.end();) {
        const Task::Object* task = entry->first;
        if (task->state != Task::Object::Cancelled && task->state != Task::Object::Finished) {
            ++entry;
            continue;
        }
        const Media::Video* video = entry->second->video();
        const auto last = videoTasks.find(video);
        if (last != videoTasks.end() && last->second == task)
            videoTasks.erase(last);
        entry = taskExtractors.erase(entry);
        TaskView::doRemove(task);
    }
}

}  // namespace Slideshow
