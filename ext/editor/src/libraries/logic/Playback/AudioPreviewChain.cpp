#include "logic/Playback/AudioPreviewChain.h"

#include <interface/Composition/Marker.h>
#include <interface/Media/File.h>

#include <util/ScopedFlagInvert.h>

#include <glog/logging.h>

#include <vector>

namespace Playback {

AudioPreviewChain::AudioPreviewChain() {
    RangeView::doAdd(&range_, true);
    composition_.ranges.insert(&range_);
    CompositionView::doAdd(&composition_, false);
    if (!compositionIsObserved(&composition_) || !composition_.range) {
        LOG(ERROR) << "No composition controller took the audio preview's composition";
        return;
    }
    rangeObserve(composition_.range);
    Links::addSource(&range_);
    playback_.position = composition_.marker;
    Details::ObjectViewBase::doAdd(&playback_, false);
    Device::View<Media::Audio>::doAdd(&output_, true);
    auto output = Device::View<Media::Audio>::change(&output_);
    output->playback = playbackIsObserved(&playback_) ? &playback_ : nullptr;
    output->volume = 1.0;
}

AudioPreviewChain::~AudioPreviewChain() {
    if (playbackIsObserved(&playback_))
        stopPreview();
    if (outputIsObserved(&output_))
        Device::View<Media::Audio>::doRemove(&output_);
    if (playbackIsObserved(&playback_))
        Details::ObjectViewBase::doRemove(&playback_);
    if (compositionIsObserved(&composition_))
        CompositionView::doRemove(&composition_);
    RangeView::doRemove(&range_);
}

void AudioPreviewChain::playFile(const Media::File* file, int volume, long long position) {
    if (!file || !file->composition || !file->composition->range) {
        LOG(WARNING) << "An audio preview was asked to play a file that has no composition";
        return;
    }
    const Composition::Range* whole = file->composition->range;
    // Copied first: a change of the composition's range can edit its set.
    const std::vector<const Composition::Range*> ranges(composition_.ranges.begin(), composition_.ranges.end());
    for (const Composition::Range* range : ranges) {
        auto chain = RangeView::change(range);
        chain->from = whole->from;
        chain->to = whole->to;
    }
    relink(file, volume);
    movePlayhead(position);
    auto chain = Details::ObjectViewBase::change(&playback_);
    chain->audio = composition_.audio;
    chain->state = Playback::Object::Playing;
}

void AudioPreviewChain::relink(const Media::File* file, int volume) {
    if (linked())
        Links::removeConnection(&range_, &source_);
    if (!file || !file->composition || !file->composition->range)
        return;
    const Composition::Range* whole = file->composition->range;
    source_.source = file->composition->audio;
    source_.from = 0;
    source_.to = whole->to - whole->from;
    source_.volume = volume;
    Links::addConnection(&range_, &source_);
}

void AudioPreviewChain::seekPreview(long long position) {
    if (!isPreviewPlaying() || !composition_.marker || composition_.marker->position == position)
        return;
    movePlayhead(position);
}

void AudioPreviewChain::stopPreview() {
    auto chain = Details::ObjectViewBase::change(&playback_);
    chain->state = Playback::Object::Paused;
    chain->audio = nullptr;
}

long long AudioPreviewChain::previewLength() const {
    return composition_.range ? composition_.range->to : 0;
}

const Media::Audio* AudioPreviewChain::linkedSound() const {
    return linked() ? source_.source : nullptr;
}

bool AudioPreviewChain::linked() const {
    return Links::connection(&range_).count(&source_) != 0;
}

void AudioPreviewChain::movePlayhead(long long position) {
    if (!composition_.marker)
        return;
    Korvel::Util::ScopedFlagInvert moving(movingPlayhead_);
    Composition::Details::MarkerViewBase::change(composition_.marker)->position = position;
}

void AudioPreviewChain::markerChanged(const Composition::Marker* marker, const Composition::Marker* previous) {
    Playback::View::markerChanged(marker, previous);
    if (!movingPlayhead_ && marker == composition_.marker)
        playerMoved(marker->position);
}

void AudioPreviewChain::playbackChanged(const Playback::Object* playback, const Playback::Object* previous,
                                        const Playback::Object* current) {
    Playback::View::playbackChanged(playback, previous, current);
    if (playback == &playback_)
        previewPlaybackChanged();
}

}  // namespace Playback
