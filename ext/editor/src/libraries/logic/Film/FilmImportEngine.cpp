#include "logic/Film/FilmImportEngine.h"

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/FilmStrip/Object.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/StaticPreview/ImageObject.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/Image.h>

#include <QtCore/QFileInfo>

#include <glog/logging.h>

#include <algorithm>

namespace {

using ClipView = Message::View<Timeline::Clip>;
using FileView = Message::View<Media::File>;
using StripView = Message::View<FilmStrip::Object>;

constexpr int STRIP_WIDTH = 192;
constexpr int STRIP_HEIGHT = 108;
constexpr int STRIP_STEPS = 10;

// The start of the last frame of the file's first video track (ms), or a
// time within that frame when the frame's length is not a whole number of
// milliseconds: at the file's length itself no frame starts.
long long lastFrameTime(const Media::File* file) {
    const Media::Video& video = *file->videoTracks.front();
    const long long frame =
        video.frameRateN > 0 && video.frameRateD > 0 ? 1000LL * video.frameRateD / video.frameRateN : 0;
    return std::max(0LL, file->length - std::max(frame, 1LL));
}

// The length of the whole file by its composition; the file's length without one.
long long lengthOf(const Media::File* file) {
    if (file->composition && file->composition->range)
        return file->composition->range->to - file->composition->range->from;
    return file->length;
}

}  // namespace

FilmImport::Engine::Engine(FilmImport& owner, const Types::String& path, Timeline::Clip::ClipType type)
    : PubSub::Agent("FilmImport"), owner_(owner) {
    file_ = new Media::File;
    path_ = path;
    file_->path = &path_;
    file_->isOpening = true;
    name_ = Types::String(path.isEmpty() ? QString() : QFileInfo(path).fileName());

    clip_ = new Timeline::Clip;
    clip_->timeline = owner.timeline();
    clip_->type = type;
    clip_->name = &name_;
    clip_->file = file_;
    clip_->sourceDuration = Timeline::Clip::DEFAULT_IMAGE_CLIP_DURATION;
    clip_->unlimitedDuration = true;
    ClipView::doAdd(clip_, true);
}

FilmImport::Engine::Engine(FilmImport& owner, const Timeline::Clip* clip)
    : PubSub::Agent("FilmImport"), owner_(owner), clip_(const_cast<Timeline::Clip*>(clip)) {
    file_ = const_cast<Media::File*>(clip->file);
    if (file_)
        file_->isOpening = true;
    takeName(clip_);
    ClipView::doAdd(clip_, true);
}

FilmImport::Engine::~Engine() {
    if (clipIsOwned(clip_))
        ClipView::doRemove(clip_);
    if (file_ && fileIsObserved(file_))
        FileView::doRemove(file_);
    delete clip_->preview;
    delete clip_;
}

void FilmImport::Engine::open() {
    if (!file_)
        return;
    FileView::doAdd(file_, false);
}

void FilmImport::Engine::takeName(Timeline::Clip* clip) {
    if (!clip->name)
        return;
    if (clip->name != &name_)
        name_ = *clip->name;
    clip->name = &name_;
}

void FilmImport::Engine::changeRequested(Timeline::Clip* clip, Timeline::Clip* edited) {
    takeName(edited);
    ClipView::changeRequested(clip, edited);
}

void FilmImport::Engine::clipRemoved(const Timeline::Clip* clip) {
    owner_.removeStrip(clip);
    if (strip_) {
        const FilmStrip::Object* strip = strip_;
        strip_ = nullptr;
        StripView::doRemove(strip);
    }
}

void FilmImport::Engine::fileOpened(const Media::File* file) {
    if (file != file_)
        return;
    const bool video = clip_->type == Timeline::Clip::Video;
    if (video ? file->videoTracks.empty() : file->audioTracks.empty()) {
        fileFailed(file);
        return;
    }
    const bool isImage = video && file->videoTracks.front()->isImage;
    const long long length =
        isImage && file->audioTracks.empty() ? Timeline::Clip::DEFAULT_IMAGE_CLIP_DURATION : lengthOf(file);

    auto* next = new Timeline::Clip(*clip_);
    next->sourceDuration = length;
    next->unlimitedDuration = isImage;

    const Timeline::Object* timeline = owner_.timeline();
    const auto placed = timeline->clips.find(clip_);
    Timeline::ClipTiming timing = placed != timeline->clips.end() ? placed->second : Timeline::ClipTiming();
    owner_.timelineChange(timeline)->clips.erase(clip_);

    Timeline::Clip* old = clip_;
    ClipView::doRemove(old);
    delete old;
    clip_ = next;
    ClipView::doAdd(next, true);
    owner_.rebind(old, next);
    {
        auto chain = owner_.timelineChange(timeline);
        timing.sourceDuration = timing.duration = length;
        chain->clips[next] = timing;
        owner_.processChanges(timeline, &*chain);
    }
    owner_.validateTimeline();
    if (video)
        requestPreview();
}

void FilmImport::Engine::fileFailed(const Media::File* file) {
    if (file == file_ && !clip_->broken)
        clipChange(clip_)->broken = true;
}

void FilmImport::Engine::requestPreview() {
    source_.source = file_->videoTracks.front();
    source_.from = 0;
    // A picture's file has no length of its own: it lasts as long as its clip.
    source_.to = source_.sourceDuration = file_->length > 0 ? file_->length : clip_->sourceDuration;
    auto* strip = new FilmStrip::Object;
    strip->source = &source_;
    strip->width = STRIP_WIDTH;
    strip->height = STRIP_HEIGHT;
    strip->frames[0] = nullptr;
    StripView::doAdd(strip, false);
    if (!filmStripIsObserved(strip)) {
        LOG(WARNING) << "No owner took the film strip of " << name_.toStdString();
        delete strip;
        return;
    }
    strip_ = strip;
    owner_.addStrip(clip_, strip);
}

void FilmImport::Engine::filmStripChanged(const FilmStrip::Object* strip, const FilmStrip::Object* old) {
    if (strip != strip_)
        return;
    const auto first = strip->frames.find(0);
    if (first == strip->frames.end() || !first->second)
        return;
    const auto before = old->frames.find(0);
    if (before != old->frames.end() && before->second == first->second)
        return;
    auto* preview = new StaticPreview::ImageObject;
    preview->image = new Types::Image(*first->second);
    setPreview(preview);
    requestAdditionalPreviews();
}

void FilmImport::Engine::setPreview(const StaticPreview::Object* preview) {
    const StaticPreview::Object* previous = clip_->preview;
    clipChange(clip_)->preview = preview;
    if (previous != preview)
        delete previous;
}

void FilmImport::Engine::requestAdditionalPreviews() {
    if (!strip_ || file_->videoTracks.empty() || file_->videoTracks.front()->isImage ||
        strip_->frames.size() == STRIP_STEPS + 1)
        return;
    const long long step = file_->length / STRIP_STEPS;
    auto chain = StripView::change(strip_);
    for (int k = 1; k < STRIP_STEPS; ++k)
        chain->frames.emplace(k * step, nullptr);
    chain->frames.emplace(lastFrameTime(file_), nullptr);
}
