#include "logic/Timeline/StabEngine.h"

#include "logic/Timeline/ClipCopy.h"
#include "logic/Timeline/FileEngine.h"
#include "logic/Timeline/SelectionEngine.h"

#include <interface/Animation/Item.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Media/File.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Transformation/Object.h>
#include <interface/Types/String.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace Timeline {

namespace {

QString textOf(const Types::String* path) { return path ? QString(*path) : QString(); }

// Whether the step lies at `y`, up to the rounding of the mappings.
bool liesAt(double x, double y) { return std::abs(x - y) * 1e12 <= std::min(std::abs(x), std::abs(y)); }

// Every key of the envelope moved to map(step), values kept.
template <class Envelope>
void retime(Envelope& envelope, const std::function<double(double)>& map) {
    std::deque<typename Envelope::Key> keys = envelope.keyValues();
    while (!envelope.keyValues().empty())
        envelope.removeKeyValue(0);
    for (auto key : keys) {
        key.step = map(key.step);
        envelope.addKeyValue(key);
    }
}

// Keeps the keys within [a, b] and gives the envelope keys at 0 and 1 with
// its former values at a and b, unless a kept key lies there already.
void restrict(Envelope::Volume& envelope, double a, double b) {
    const Envelope::Volume before = envelope;
    std::deque<Envelope::Volume::Key> keys = envelope.keyValues();
    while (!envelope.keyValues().empty())
        envelope.removeKeyValue(0);
    for (const auto& key : keys)
        if (key.step >= a && key.step <= b)
            envelope.addKeyValue(key);
    const auto& kept = envelope.keyValues();
    const bool startKept = !kept.empty() && liesAt(kept.front().step, a);
    const bool endKept = !kept.empty() && liesAt(kept.back().step, b);
    if (!startKept) {
        Envelope::Volume::Key key;
        key.step = 0;
        key.value = before.valueAt(a);
        envelope.addKeyValue(key);
    }
    if (!endKept) {
        Envelope::Volume::Key key;
        key.step = 1;
        key.value = before.valueAt(b);
        envelope.addKeyValue(key);
    }
}

// Re-times the clip's envelopes, each one its own copy already.
void mapEnvelopes(Timeline::Clip& clip, const std::function<double(double)>& map, double from, double to) {
    if (clip.volumeEnvelope) {
        auto* volume = const_cast<Envelope::Volume*>(clip.volumeEnvelope);
        retime(*volume, map);
        restrict(*volume, from, to);
    }
    for (const Envelope::Transformation* envelope : {clip.cropEnvelope, clip.moveEnvelope})
        if (envelope)
            retime(*const_cast<Envelope::Transformation*>(envelope), map);
}

}  // namespace

Controller::StabEngine::StabSourceDesc::StabSourceDesc(const Timeline::Clip* clip,
                                                       const Stabilization::Object* settings)
    : clip(clip) {
    if (!settings)
        return;
    stabilization.shakiness = settings->shakiness;
    stabilization.accuracy = settings->accuracy;
    stabilization.stepsize = settings->stepsize;
    stabilization.smoothing = settings->smoothing;
    stabilization.optzoom = settings->optzoom;
    stabilization.originalVideoStreamIndex = settings->originalVideoStreamIndex;
    stabilization.originalAudioStreamIndex = settings->originalAudioStreamIndex;
    stabilization.sourcePositionOriginal = settings->sourcePositionOriginal;
    stabilization.sourceDurationOriginal = settings->sourceDurationOriginal;
    pathOriginal = textOf(settings->pathOriginal);
    pathStabilized = textOf(settings->pathStabilized);
}

Controller::StabEngine::StabEngine(Controller& controller) : controller_(controller) {}

void Controller::StabEngine::request(const ChangeStabilizationRequest& request) {
    const Timeline::Object* timeline = request.object;
    if (!request.clip || !request.path || !controller_.timelineIsOwned(timeline))
        return;
    auto made = std::make_unique<Media::File>();
    Media::File* file = made.get();
    file->path = keep(*request.path);
    file->length = request.duration;
    file->isOpening = true;
    // Waiting before the add: a file that opens at once finds its clips.
    auto& waiting = stabSources_[file];
    waiting.emplace_back(request.clip, request.settings);
    for (const auto& [slave, link] : std::as_const(timeline->links)) {
        const auto timing = timeline->clips.find(slave);
        if (link.master == request.clip && timing != timeline->clips.end() &&
            timing->second.track == TrackTypes::LinkedAudio) {
            waiting.emplace_back(slave, request.settings);
            break;
        }
    }
    controller_.fileEngine->addNewFile(std::move(made), timeline);
}

bool Controller::StabEngine::awaits(const Media::File* file) const { return stabSources_.count(file) != 0; }

void Controller::StabEngine::drop(const Media::File* file) { stabSources_.erase(file); }

void Controller::StabEngine::forget(const Timeline::Object* timeline) {
    for (auto it = stabSources_.begin(); it != stabSources_.end();)
        it = controller_.fileEngine->timelineOf(it->first) == timeline ? stabSources_.erase(it) : std::next(it);
}

void Controller::StabEngine::update() {
    // The opened files by the timeline each was asked for, timelines in the
    // order of their first file.
    std::vector<const Timeline::Object*> timelines;
    std::map<const Timeline::Object*, std::vector<const Media::File*>> filesOf;
    for (const auto& entry : stabSources_) {
        const Media::File* file = entry.first;
        if (!file->isOpened)
            continue;
        const Timeline::Object* timeline = controller_.fileEngine->timelineOf(file);
        if (!filesOf.count(timeline))
            timelines.push_back(timeline);
        filesOf[timeline].push_back(file);
    }
    for (const Timeline::Object* timeline : timelines)
        update(timeline, filesOf.at(timeline));
}

void Controller::StabEngine::update(const Timeline::Object* timeline, const std::vector<const Media::File*>& files) {
    if (!timeline || !controller_.timelineIsOwned(timeline)) {
        for (const Media::File* file : files)
            drop(file);
        return;
    }
    Timeline::Object wanted(*timeline);
    std::vector<const Timeline::Clip*> made;
    for (const Media::File* file : files) {
        const std::vector<StabSourceDesc> waiting = std::move(stabSources_.at(file));
        stabSources_.erase(file);
        for (const StabSourceDesc& desc : waiting)
            if (const Timeline::Clip* clip = replace(wanted, file, desc))
                made.push_back(clip);
    }
    controller_.processClipsAdded(timeline, &wanted);
    controller_.processClipsChanges(timeline, &wanted);
    controller_.commit(timeline, wanted);
    if (!made.empty()) {
        std::vector<const Timeline::Clip*> selected(made);
        if (timeline->selection)
            selected.insert(selected.end(), timeline->selection->items.begin(), timeline->selection->items.end());
        controller_.selectionEngine->select(timeline, selected);
    }
}

const Timeline::Clip* Controller::StabEngine::replace(Timeline::Object& wanted, const Media::File* file,
                                                      const StabSourceDesc& desc) {
    const Timeline::Clip* old = desc.clip;
    const auto found = wanted.clips.find(old);
    if (found == wanted.clips.end())
        return nullptr;
    const ClipTiming t = found->second;
    // Without a source length there is nothing to map between the files.
    const Stabilization::Object* was = old->stabilization;
    if (old->sourceDuration <= 0 || t.sourceDuration <= 0 || (was && was->sourceDurationOriginal <= 0))
        return nullptr;
    const double speed = static_cast<double>(t.sourceDuration) / static_cast<double>(old->sourceDuration);

    Timeline::Clip* clip = copyOfClip(old);
    delete clip->stabilization;
    clip->stabilization = nullptr;
    clip->file = file;
    clip->mediaTrack = 0;
    ClipTiming timing = t;

    const bool apply = !desc.pathOriginal.isEmpty() && !desc.pathStabilized.isEmpty() &&
                       textOf(file->path) != desc.pathOriginal;
    if (apply) {
        auto* stabilization = new Stabilization::Object(desc.stabilization);
        stabilization->pathOriginal = keep(desc.pathOriginal);
        stabilization->pathStabilized = file->path;
        clip->stabilization = stabilization;
        if (!old->stabilization) {
            // The new file holds exactly the part of the media the clip uses.
            clip->sourceDuration = static_cast<long long>(static_cast<double>(t.duration) / speed);
            const double start = static_cast<double>(t.sourcePosition) / static_cast<double>(t.sourceDuration);
            const double scale = static_cast<double>(old->sourceDuration) / static_cast<double>(clip->sourceDuration);
            const double end =
                (static_cast<double>(t.sourcePosition + t.duration) / static_cast<double>(t.sourceDuration) - start) *
                scale;
            mapEnvelopes(*clip, [=](double x) { return (x - start) * scale; }, 0, end);
            timing.sourceDuration = t.duration;
            timing.sourcePosition = 0;
        }
    } else if (was) {
        // Back to the part of the unstabilized file the stabilized one held.
        const double length = static_cast<double>(was->sourceDurationOriginal);
        const double position = static_cast<double>(was->sourcePositionOriginal);
        timing.sourceDuration = static_cast<long long>(speed * length);
        timing.sourcePosition = static_cast<long long>(static_cast<double>(t.sourcePosition) + speed * position);
        if (t.reversed)
            timing.sourcePosition = timing.sourceDuration - (timing.sourcePosition + t.duration);
        clip->sourceDuration = was->sourceDurationOriginal;
        const double start = position / length;
        const double ratio = static_cast<double>(old->sourceDuration) / length;
        mapEnvelopes(*clip, [=](double x) { return x * ratio + start; }, start, start + ratio);
    }

    wanted.clips.erase(old);
    wanted.clips[clip] = timing;
    std::vector<const Timeline::Clip*> slaves;
    for (const auto& [slave, link] : std::as_const(wanted.links))
        if (link.master == old)
            slaves.push_back(slave);
    for (const Timeline::Clip* slave : slaves)
        wanted.links[slave].master = clip;
    const auto own = wanted.links.find(old);
    if (own != wanted.links.end()) {
        const Link link = own->second;
        wanted.links.erase(old);
        wanted.links[clip] = link;
    }
    return clip;
}

const Types::String* Controller::StabEngine::keep(const QString& text) {
    texts_.emplace_back(text);
    return &texts_.back();
}

}  // namespace Timeline
