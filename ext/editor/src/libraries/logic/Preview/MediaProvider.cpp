#include "logic/Preview/MediaProvider.h"

#include "logic/Preview/AbstractConnector.h"

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Types/String.h>

#include <glog/logging.h>

#include <algorithm>
#include <iterator>

namespace Preview {

namespace {

// Puts every range of `sources` back on its source, as a new link.
template <class Links, class Sources>
void relink(Links& links, const Sources& sources) {
    for (const auto& entry : sources) {
        if (links.connection(entry.first).count(&entry.second))
            links.removeConnection(entry.first, &entry.second);
        links.addConnection(entry.first, &entry.second);
    }
}

}  // namespace

MediaProvider::MediaProvider() = default;

MediaProvider::~MediaProvider() {
    if (composition_) {
        if (compositionIsObserved(composition_.get()))
            CompositionView::doRemove(composition_.get());
        composition_.reset();
    }
    for (const auto& entry : videoSources_)
        VideoLinks::removeConnection(entry.first, &entry.second);
    for (const auto& entry : audioSources_)
        AudioLinks::removeConnection(entry.first, &entry.second);
    for (const auto& entry : rangesByFile_)
        for (const Composition::Range* range : entry.second) {
            Composition::Range* owned = rangeOwnerPointer(range);
            if (rangeIsOwned(range))
                RangeView::doRemove(range);
            delete owned;
        }
    // Files that the media controller took are its to delete; the others
    // were handed to the preview alone.
    for (const Media::File* file : files_) {
        if (fileIsObserved(file))
            Media::View<Media::File>::doRemove(file);
        else
            delete file;
    }
    connector_.reset();
}

const std::vector<const Composition::Range*>& MediaProvider::fileRanges(const Media::File* file) const {
    static const std::vector<const Composition::Range*> none;
    const auto entry = rangesByFile_.find(file);
    return entry != rangesByFile_.end() ? entry->second : none;
}

void MediaProvider::reconnect() {
    relink(static_cast<VideoLinks&>(*this), videoSources_);
    relink(static_cast<AudioLinks&>(*this), audioSources_);
}

void MediaProvider::init(const std::deque<const Media::File*>& files) {
    // The preview's files are this provider's to close from here on, also
    // when nothing can be shown.
    std::copy_if(files.begin(), files.end(), std::back_inserter(files_), [](const Media::File* file) { return file; });
    composition_ = std::make_unique<Composition::Object>();
    CompositionView::doAdd(composition_.get(), false);
    if (!compositionIsObserved(composition_.get())) {
        LOG(ERROR) << "No composition controller took the preview's composition";
        return;
    }
    {
        auto range = RangeView::change(composition_->range);
        range->from = 0;
        range->to = duration();
    }
    {
        auto video = Media::View<Media::Video>::change(composition_->video);
        video->width = 800;
        video->height = 450;
    }
    for (const Media::File* file : files_) {
        auto* opening = const_cast<Media::File*>(file);
        opening->isOpening = true;
        Media::View<Media::File>::doAdd(opening, false);
    }
}

Composition::Range* MediaProvider::newRange(long long from, long long to) {
    auto* range = new Composition::Range;
    range->from = from;
    range->to = to;
    range->parent = composition_.get();
    RangeView::doAdd(range, true);
    return range;
}

void MediaProvider::fileOpened(const Media::File* file) {
    if (!composition_ || !compositionIsObserved(composition_.get()))
        return;
    long long sourceFrom = 0, sourceTo = 0, from = 0, to = 0;
    mapSourceRange(file, sourceFrom, sourceTo);
    mapDestRange(file, from, to);
    auto edit = CompositionView::change(composition_.get());
    std::vector<const Composition::Range*>& ranges = rangesByFile_[file];
    if (!file->videoTracks.empty()) {
        Composition::Range* range = newRange(from, to);
        Media::Source<Media::Video>& source = videoSources_[range];
        source.source = file->videoTracks.front();
        source.from = sourceFrom;
        source.to = sourceTo;
        source.sourceDuration = sourceTo - sourceFrom;
        edit->ranges.insert(range);
        ranges.push_back(range);
    }
    if (!file->audioTracks.empty()) {
        Composition::Range* range = newRange(from, to);
        Media::Source<Media::Audio>& source = audioSources_[range];
        source.source = file->audioTracks.front();
        source.from = sourceFrom;
        source.to = sourceTo;
        source.sourceDuration = sourceTo - sourceFrom;
        edit->ranges.insert(range);
        ranges.push_back(range);
    }
    reconnect();
}

void MediaProvider::fileFailed(const Media::File* file) {
    LOG(ERROR) << "Preview image loading failed. Path: " << (file->path ? file->path->toStdString() : std::string());
}

void MediaProvider::replaceConnector(std::unique_ptr<AbstractConnector> connector) {
    std::swap(connector_, connector);
    connector.reset();
    if (connector_)
        connector_->connect();
}

}  // namespace Preview
