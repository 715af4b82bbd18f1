#include "logic/Preview/FileEngine.h"

#include "logic/Preview/Controller.inl"

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Import/Object.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTarget.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Types/String.h>

#include <glog/logging.h>

#include <algorithm>
#include <type_traits>
#include <vector>

namespace Preview {

namespace {

constexpr bool isImport(const Import::Object*) { return true; }
constexpr bool isImport(const Media::FileTarget*) { return false; }

QString targetPath(const Import::Object* target) { return QString::fromStdString(target->location); }
QString targetPath(const Media::FileTarget* target) { return target->path ? QString(*target->path) : QString(); }

// Track n of the list when the list has it.
template <class Track>
const Track* trackAt(const std::deque<const Track*>& tracks, int n) {
    return n >= 0 && n < static_cast<int>(tracks.size()) ? tracks[n] : nullptr;
}

template <class S, class M>
void fillSource(S& source, const M* media, long long length) {
    source.source = media;
    source.from = 0;
    source.to = length;
    source.volume = 100;
}

}  // namespace

template <class T>
FileEngine<T>::FileEngine(Controller<T>& controller)
    : PubSub::Agent("PreviewController"), controller_(controller) {}

template <class T>
FileEngine<T>::~FileEngine() {
    if (preview_ && this->previewIsOwned(preview_))
        Preview::View<T>::doRemove(preview_);
    if (composition_) {
        if (compositionIsObserved(composition_.get()))
            CompositionView::doRemove(composition_.get());
        composition_.reset();
    }
    std::vector<const Composition::Range*> owned;
    for (const auto& entry : RangeView::objects)
        if (entry.second)
            owned.push_back(entry.first);
    for (const Composition::Range* range : owned)
        dropRange(range);
    std::vector<const Media::File*> files;
    if (preview_)
        files.assign(preview_->files.begin(), preview_->files.end());
    if (currentFile_)
        files.push_back(currentFile_);
    for (const Media::File* file : files) {
        if (!file)
            continue;
        if (fileIsObserved(file))
            Media::View<Media::File>::doRemove(file);
        else if (file != currentFile_)
            delete file;
    }
}

template <class T>
void FileEngine<T>::init(Object<T>* preview) {
    preview_ = preview;
    composition_ = std::make_unique<Composition::Object>();
    CompositionView::doAdd(composition_.get(), false);
    if (compositionIsObserved(composition_.get())) {
        auto video = Media::View<Media::Video>::change(composition_->video);
        video->width = 800;
        video->height = 450;
    } else {
        LOG(ERROR) << "No composition controller took the preview's composition";
    }
    preview->composition = nullptr;
    for (const Media::File* file : preview->files) {
        if (!file)
            continue;
        auto* opening = const_cast<Media::File*>(file);
        opening->isOpening = true;
        Media::View<Media::File>::doAdd(opening, false);
    }
    Preview::View<T>::doAdd(preview, true);
}

template <class T>
void FileEngine<T>::changeRequested(Object<T>* current, Object<T>* edited) {
    const bool newTarget = edited->target != current->target;
    if (newTarget && currentFile_)
        flush();
    if (edited->target && composition_ && compositionIsObserved(composition_.get())) {
        if (newTarget)
            openTarget(edited);
        edited->composition = composition_.get();
    } else {
        edited->composition = nullptr;
    }
    Preview::View<T>::changeRequested(current, edited);
}

template <class T>
void FileEngine<T>::removeRequested(Object<T>* preview) {
    controller_.release(preview);
    delete this;
}

template <class T>
void FileEngine<T>::openTarget(const Object<T>* edited) {
    const QString path = targetPath(edited->target);
    if (path.isEmpty())
        return;
    currentPath_ = std::make_unique<Types::String>(path);
    auto* file = new Media::File;
    file->path = currentPath_.get();
    file->isOpening = true;
    if (!isImport(edited->target) && edited->duration != 0)
        file->length = edited->duration;
    currentFile_ = file;
    currentTarget_ = edited->target;
    currentDuration_ = edited->duration;
    Media::View<Media::File>::doAdd(file, false);
    if (!fileIsObserved(file)) {
        LOG(ERROR) << "No media controller took the preview's file";
        currentFile_ = nullptr;
        delete file;
    }
}

template <class T>
void FileEngine<T>::fileOpened(const Media::File* file) {
    if (!preview_)
        return;
    if (file == currentFile_) {
        initComposition(file);
        return;
    }
    if constexpr (std::is_same_v<T, Import::Object>) {
        const bool sample = std::find(preview_->files.begin(), preview_->files.end(), file) != preview_->files.end();
        if (sample && file->composition && file->composition->video)
            backgroundFile_ = file;
    }
}

template <class T>
void FileEngine<T>::fileFailed(const Media::File* file) {
    LOG(ERROR) << "Cant not open file for preview: " << (file->path ? file->path->toStdString() : std::string());
}

template <class T>
const Media::Video* FileEngine<T>::videoOf(const Media::File* file) const {
    if constexpr (std::is_same_v<T, Import::Object>) {
        return file->composition ? file->composition->video : nullptr;
    } else {
        return currentTarget_ ? trackAt(file->videoTracks, currentTarget_->mainVideoTrack) : nullptr;
    }
}

template <class T>
const Media::Audio* FileEngine<T>::audioOf(const Media::File* file) const {
    if constexpr (std::is_same_v<T, Import::Object>) {
        return file->composition ? file->composition->audio : nullptr;
    } else {
        return currentTarget_ ? trackAt(file->audioTracks, currentTarget_->mainAudioTrack) : nullptr;
    }
}

template <class T>
void FileEngine<T>::initComposition(const Media::File* file) {
    if (!composition_ || !compositionIsObserved(composition_.get()))
        return;
    long long length = file->length;
    if (file->composition && file->composition->range)
        length = file->composition->range->to - file->composition->range->from;
    if (!file->videoTracks.empty() && file->videoTracks.front()->isImage)
        length = currentDuration_;
    {
        auto main = RangeView::change(composition_->range);
        main->from = 0;
        main->to = length;
    }

    const Media::Video* video = videoOf(file);
    Media::Source<Media::Video>* videoSource = nullptr;
    if (video) {
        videoSource = (videoSources_[file] = std::make_unique<Media::Source<Media::Video>>()).get();
    } else if (backgroundFile_ && backgroundFile_->composition && backgroundFile_->composition->video) {
        video = backgroundFile_->composition->video;
        auto& record = videoSources_[backgroundFile_];
        if (!record)
            record = std::make_unique<Media::Source<Media::Video>>();
        videoSource = record.get();
    }
    if (videoSource) {
        fillSource(*videoSource, video, length);
        VideoLinks::addConnection(addRange(length), videoSource);
    }
    if (const Media::Audio* audio = audioOf(file)) {
        Media::Source<Media::Audio>* audioSource =
            (audioSources_[file] = std::make_unique<Media::Source<Media::Audio>>()).get();
        fillSource(*audioSource, audio, length);
        AudioLinks::addConnection(addRange(length), audioSource);
    }
}

template <class T>
const Composition::Range* FileEngine<T>::addRange(long long length) {
    auto* range = new Composition::Range;
    range->from = 0;
    range->to = length;
    range->parent = composition_.get();
    RangeView::doAdd(range, true);
    CompositionView::change(composition_.get())->ranges.insert(range);
    return range;
}

template <class T>
void FileEngine<T>::dropRange(const Composition::Range* range) {
    for (const Media::Source<Media::Video>* source : std::set(VideoLinks::connection(range)))
        VideoLinks::removeConnection(range, source);
    VideoLinks::removeSource(range);
    for (const Media::Source<Media::Audio>* source : std::set(AudioLinks::connection(range)))
        AudioLinks::removeConnection(range, source);
    AudioLinks::removeSource(range);
    if (composition_ && compositionIsObserved(composition_.get()))
        CompositionView::change(composition_.get())->ranges.erase(range);
    Composition::Range* owned = rangeOwnerPointer(range);
    RangeView::doRemove(range);
    delete owned;
}

template <class T>
void FileEngine<T>::flush() {
    std::vector<const Composition::Range*> owned;
    for (const auto& entry : RangeView::objects)
        if (entry.second && (!composition_ || entry.first != composition_->range))
            owned.push_back(entry.first);
    for (const Composition::Range* range : owned)
        dropRange(range);
    videoSources_.erase(currentFile_);
    audioSources_.erase(currentFile_);
    if (currentFile_) {
        Media::View<Media::File>::doRemove(currentFile_);
        currentFile_ = nullptr;
        currentTarget_ = nullptr;
    }
}

template class FileEngine<Import::Object>;
template class FileEngine<Media::FileTarget>;

template class Controller<Import::Object>;
template class Controller<Media::FileTarget>;

}  // namespace Preview
