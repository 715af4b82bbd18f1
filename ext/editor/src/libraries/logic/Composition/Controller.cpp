#include "logic/Composition/Controller.h"

#include <logic/Composition/AudioStreamProvider.h>
#include <logic/Composition/VideoStreamProvider.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>

#include <glog/logging.h>

namespace Composition {

namespace {

// Dirty compositions wait this long after the first edit of a burst.
constexpr int updateInterval = 10;

template <class P>
void attach(P*& slot, P& provider) {
    LOG_IF(WARNING, slot && slot != &provider) << "A second stream provider of one kind replaces the first";
    slot = &provider;
}

template <class P>
void detach(P*& slot, const P& provider) {
    if (slot == &provider)
        slot = nullptr;
}

template <class C>
const Composition::Object* parentOf(const std::map<const C*, const Composition::Object*>& parents,
                                    const C* child) {
    const auto entry = parents.find(child);
    return entry == parents.end() ? nullptr : entry->second;
}

template <class T>
void syncOn(OutputProvider<T>* provider, const Composition::Object* composition, bool whole,
            const QSet<const Composition::Range*>& ranges) {
    if (!provider)
        return;
    if (whole)
        provider->syncProvidedStreams(composition);
    else
        provider->syncProvidedStreams(composition, ranges);
}

}  // namespace

Controller::Controller(Providers providers)
    : PubSub::Agent("Composition::Controller"),
      updateScheduler(this, &Controller::updateDirtyCompositions, updateInterval) {
    if (providers == Providers::None)
        return;
    ownVideoProvider = std::make_unique<VideoStreamProvider>(*this);
    ownAudioProvider = std::make_unique<AudioStreamProvider>(*this);
}

Controller::~Controller() {
    ownVideoProvider.reset();
    ownAudioProvider.reset();
}

void Controller::registerProvider(OutputProvider<Media::Video>& provider) {
    attach(videoProvider, provider);
}

void Controller::registerProvider(OutputProvider<Media::Audio>& provider) {
    attach(audioProvider, provider);
}

void Controller::unregisterProvider(const OutputProvider<Media::Video>& provider) {
    detach(videoProvider, provider);
}

void Controller::unregisterProvider(const OutputProvider<Media::Audio>& provider) {
    detach(audioProvider, provider);
}

void Controller::markAsDirty(const Composition::Object* composition) {
    if (!composition)
        return;
    dirtySet[composition].whole = true;
    updateScheduler.schedule();
}

bool Controller::isDirty(const Composition::Object* composition) const {
    return dirtySet.contains(composition);
}

void Controller::updateDirtyCompositions() {
    // Taken out first: a provider that causes range edits marks for the
    // next pass.
    const QHash<const Composition::Object*, Dirty> pending = std::move(dirtySet);
    dirtySet.clear();
    for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        const Composition::Object* composition = it.key();
        const Dirty& dirty = it.value();
        syncOn(videoProvider, composition, dirty.whole, dirty.ranges);
        syncOn(audioProvider, composition, dirty.whole, dirty.ranges);
    }
}

void Controller::compositionRemoved(const Composition::Object* composition) {
    dirtySet.remove(composition);
}

template <class T>
void Controller::outputAdded(OutputProvider<T>* provider, const T* output,
                             const std::map<const T*, const Composition::Object*>& parents) {
    const Composition::Object* composition = parentOf(parents, output);
    if (!provider || !composition)
        return;
    provider->addOutput(output, composition);
    provider->syncProvidedStreams(composition);
}

template <class T>
void Controller::outputChanged(OutputProvider<T>* provider, const T* output, bool followed,
                               const std::map<const T*, const Composition::Object*>& parents) {
    // The end of following an output reports a change too; its removal
    // hook follows.
    const Composition::Object* composition = parentOf(parents, output);
    if (provider && composition && followed)
        provider->syncProvidedStreams(composition);
}

template <class T>
void Controller::outputRemoved(OutputProvider<T>* provider, const T* output,
                               const std::map<const T*, const Composition::Object*>& parents) {
    const Composition::Object* composition = parentOf(parents, output);
    if (provider && composition)
        provider->stopProvidingStreams(output, composition);
}

void Controller::videoAdded(const Media::Video* video) {
    outputAdded(videoProvider, video, videoParents);
}

void Controller::videoChanged(const Media::Video* video) {
    outputChanged(videoProvider, video, videoIsObserved(video), videoParents);
}

void Controller::videoRemoved(const Media::Video* video) {
    outputRemoved(videoProvider, video, videoParents);
}

void Controller::audioAdded(const Media::Audio* audio) {
    outputAdded(audioProvider, audio, audioParents);
}

void Controller::audioChanged(const Media::Audio* audio) {
    outputChanged(audioProvider, audio, audioIsObserved(audio), audioParents);
}

void Controller::audioRemoved(const Media::Audio* audio) {
    outputRemoved(audioProvider, audio, audioParents);
}

void Controller::rangeAdded(const Composition::Range* range) {
    markParentDirty(range);
}

void Controller::rangeChanged(const Composition::Range* range) {
    // The playhead of a shrunk designated range is moved back by the base
    // controller's rangeChanged(composition).
    markParentDirty(range);
}

void Controller::rangeRemoved(const Composition::Range* range) {
    markParentDirty(range);
}

void Controller::markParentDirty(const Composition::Range* range) {
    const Composition::Object* composition = parentOf(rangeParents, range);
    if (!composition)
        return;
    dirtySet[composition].ranges.insert(range);
    updateScheduler.schedule();
}

}  // namespace Composition
