#include "logic/FilmStrip/Engine.h"

#include "logic/FilmStrip/FramesExtractor.h"
#include "logic/FreezeFrame/StreamRequester.h"

#include <media/FrameToImage.h>

#include <interface/Media/Source.h>
#include <interface/Media/StreamBuilder.h>
#include <interface/Media/Video.h>
#include <interface/Task/Object.h>
#include <interface/Types/Image.h>

#include <engine/IDataVideo.h>
#include <engine/IStreamVideo.h>

#include <boost/exception/diagnostic_information.hpp>

#include <glog/logging.h>

#include <set>

namespace FilmStrip {

namespace {

using Korvel::Proc::IStreamVideo;
using Korvel::Proc::SettingsResizer;
using StripView = Message::View<FilmStrip::Object>;
using TaskView = Message::View<Task::Object>;

std::set<long long> timesOf(const FilmStrip::Object& strip) {
    std::set<long long> times;
    for (const auto& entry : strip.frames)
        times.insert(entry.first);
    return times;
}

}  // namespace

Controller::Engine::Engine(Controller& controller, FilmStrip::Object* strip)
    : PubSub::Agent("FilmStrip::Engine"), controller_(controller), strip_(strip),
      reaper_(this, &Engine::reapFinished, 0) {
    StripView::doAdd(strip, true);
    requestStream();
}

Controller::Engine::~Engine() {
    // Tasks still held are given up to the task queue, which frees each
    // extractor once its worker has let go.
    for (const auto& entry : tasks_)
        if (entry.first->state != Task::Object::Finished)
            TaskView::change(entry.first)->state = Task::Object::Cancelled;
    for (const auto& entry : std::exchange(tasks_, {}))
        TaskView::doRemove(entry.first);
    if (strip_ && filmStripIsOwned(strip_)) {
        StripView::forget(strip_);
        delete strip_;
    }
}

void Controller::Engine::requestStream() {
    if (pending_ || !strip_->source || !strip_->source->source)
        return;
    pending_ = std::make_unique<StreamRequester>(strip_->source->source,
                                                 [this](const StreamRequester* ready) { onStreamReady(ready); });
}

void Controller::Engine::onStreamReady(const StreamRequester* requester) {
    if (pending_.get() != requester)
        return;
    std::unique_ptr<StreamRequester> held = std::move(pending_);
    std::vector<long long> times;
    for (const auto& [time, image] : strip_->frames)
        if (!image)
            times.push_back(time);
    const auto prepared = prepareStream(held->stream());
    requestFrames(times, prepared, std::move(held));
}

boost::intrusive_ptr<IStreamVideo> Controller::Engine::prepareStream(const boost::intrusive_ptr<IStreamVideo>& stream) {
    if (!stream)
        return nullptr;
    // A picture's stream has no length: it lasts as long as the strip's source.
    const long long length =
        stream->GetDuration() > 0 ? stream->GetDuration() : (strip_->source->to - strip_->source->from) * 1000;
    try {
        const Media::StreamBuilder<Media::Video, IStreamVideo, SettingsResizer> builder(
            strip_->source, stream, resizeSettings(), length, strip_->source->source);
        return builder.stream;
    } catch (const std::exception& e) {
        LOG(ERROR) << "Error while stream preparing. Details:" << boost::diagnostic_information(e);
        return nullptr;
    }
}

SettingsResizer Controller::Engine::resizeSettings() const {
    SettingsResizer settings(Korvel::Conf::FrameInfo{static_cast<std::uint32_t>(strip_->width),
                                                     static_cast<std::uint32_t>(strip_->height), 1, 1},
                             SettingsResizer::KIND_FIT, SettingsResizer::FIT_LETTERBOX,
                             SettingsResizer::SCALE_DEFAULT);
    settings.fillColor = {{21, 25, 31, 0}};
    return settings;
}

void Controller::Engine::requestFrames(const std::vector<long long>& times,
                                       const boost::intrusive_ptr<IStreamVideo>& stream,
                                       std::unique_ptr<StreamRequester> requester) {
    auto* extractor = new FramesExtractor(stream, times, std::move(requester));
    auto* task = new Task::Object;
    task->type = Task::Object::Computing;
    task->priority = 2;
    task->executor = extractor;
    tasks_[task] = extractor;
    TaskView::doAdd(task, false);
}

void Controller::Engine::taskFinished(const Task::Object* task) {
    const auto found = tasks_.find(task);
    if (found == tasks_.end())
        return;
    std::map<long long, QSharedPointer<const Types::Image>> images;
    for (const auto& [time, frame] : found->second->results())
        if (frame)
            images[time] = QSharedPointer<const Types::Image>(frameToImage(frame, Qt::black));
    handleFrames(images);
    reaper_.schedule();
}

void Controller::Engine::taskCancelled(const Task::Object*) { reaper_.schedule(); }

void Controller::Engine::handleFrames(const std::map<long long, QSharedPointer<const Types::Image>>& images) {
    if (images.empty())
        return;
    // Pictures that a delivery replaces live until the change has gone out.
    std::vector<QSharedPointer<const Types::Image>> replaced;
    auto chain = StripView::change(strip_);
    for (const auto& [time, image] : images) {
        QSharedPointer<const Types::Image>& cached = cache_[time];
        replaced.push_back(cached);
        cached = image;
        chain->frames[time] = image.data();
    }
}

void Controller::Engine::reapFinished() {
    for (auto entry = tasks_.begin(); entry != tasks_.end();) {
        const Task::Object* task = entry->first;
        if (task->state == Task::Object::Cancelled || task->state == Task::Object::Finished) {
            entry = tasks_.erase(entry);
            // The queue deletes the extractor, and the requester with it,
            // once the job has stopped.
            TaskView::doRemove(task);
        } else {
            ++entry;
        }
    }
}

void Controller::Engine::changeRequested(FilmStrip::Object* current, FilmStrip::Object* wanted) {
    const std::set<long long> before = timesOf(*current);
    StripView::changeRequested(current, wanted);
    const std::set<long long> after = timesOf(*current);
    for (const long long time : before)
        if (!after.count(time))
            cache_.erase(time);
    for (const long long time : after)
        if (!before.count(time)) {
            requestStream();
            break;
        }
}

void Controller::Engine::removeRequested(FilmStrip::Object* strip) {
    for (const auto& entry : tasks_)
        if (entry.first->state != Task::Object::Finished)
            TaskView::change(entry.first)->state = Task::Object::Cancelled;
    pending_.reset();
    reapFinished();
    StripView::removeRequested(strip);
    delete strip_;
    strip_ = nullptr;
    controller_.engineDone(this);
}

}  // namespace FilmStrip
