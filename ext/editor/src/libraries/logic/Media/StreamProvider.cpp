#include "logic/Media/StreamProvider.h"

#include <logic/Composition/EmptyStream.h>

#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Types/String.h>
#include <media/AudioDecoder.h>
#include <media/VideoDecoder.h>
#include <util/OneTimeExecutor.h>

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/ProcessingError.h>
#include <engine/TranscodingErrors.h>
#include <engine/core/UnreadableFiles.h>

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>

#include <glog/logging.h>

#include <iterator>
#include <vector>

namespace Media {

namespace {

const char* const agentName = "Media::Controller";
// A group stays this long after its last track has gone.
constexpr int groupReleaseDelay = 5000;

}  // namespace

template <class M, class I, class D>
Controller::StreamProvider<M, I, D>::StreamProvider(Controller& controller)
    : PubSub::Agent(agentName),
      BaseProvider<Engine, M, D>(controller),
      scheduler(this, &StreamProvider::processDecodedStreams, 0) {
    this->owner.adder.subscribeAll(this->typeName());
}

template <class M, class I, class D>
Controller::StreamProvider<M, I, D>::~StreamProvider() {
    for (const auto& entry : this->engine2source)
        delete entry.first;
    for (const auto& entry : releaseTimers)
        delete entry.second;
    for (const auto& entry : groups)
        delete entry.second.first;
}

template <class M, class I, class D>
QString Controller::StreamProvider<M, I, D>::groupKey(const M* track, const Controller& controller) {
    const auto* held = controller.media2track(track);
    const QString path = held && held->file && held->file->path ? QString(*held->file->path) : QString();
    return QStringLiteral("%1:%2").arg(path).arg(held ? held->index : -1);
}

template <class M, class I, class D>
template <class Edit>
bool Controller::StreamProvider<M, I, D>::forEachObject(Engine* engine, Edit edit) {
    return forEachObjectPicked(engine, [](const Object*) { return true; }, edit);
}

template <class M, class I, class D>
template <class Pick, class Edit>
bool Controller::StreamProvider<M, I, D>::forEachObjectPicked(Engine* engine, Pick pick, Edit edit) {
    std::vector<const Object*> snapshot;
    for (const Object* object : engine->objects)
        if (pick(object))
            snapshot.push_back(object);
    ++engine->walks;
    for (const Object* object : snapshot)
        if (engine->objects.count(object))
            edit(object);
    --engine->walks;
    return deleteIfDone(engine);
}

template <class M, class I, class D>
bool Controller::StreamProvider<M, I, D>::deleteIfDone(Engine* engine) {
    if (engine->source || !engine->objects.empty() || engine->walks > 0)
        return true;
    releaseGroup(engine);
    deleteEngine(engine);
    return false;
}

template <class M, class I, class D>
std::vector<typename Controller::StreamProvider<M, I, D>::Engine*> Controller::StreamProvider<M, I, D>::enginesOf(
    const Group* group) const {
    const auto found = groupEngines.find(group);
    if (found == groupEngines.end())
        return {};
    return std::vector<Engine*>(found->second.begin(), found->second.end());
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::attach(const M* track) {
    auto* engine = new Engine;
    engine->source = track;
    this->engine2source[engine] = track;
    this->source2engine[track] = engine;
    provideGroup(engine);
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::addRequested(Object* object) {
    const auto found = this->source2engine.find(object->source);
    if (found == this->source2engine.end())
        return;
    Engine* engine = found->second;
    engine->objects.insert(object);
    stream2engine[object] = engine;
    this->noteAdded(engine, object->previewTime);
    if (engine->group->previews.count(object->previewTime))
        providePreview(engine, object);
    if (object->isUsing)
        provideStream(engine, object, object);
    else
        declareStream(engine, object, object);
    // Served from the group, the object asks for no decode, the request
    // that would have carried its preview time.
    if (object->impl)
        requestPreview(engine, object);
    Stream::View<M, I>::addRequested(object);
    settle(engine, object);
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::changeRequested(Object* object, Object* wanted) {
    Engine* engine = stream2engine.at(object);
    const bool moved = wanted->previewTime != object->previewTime;
    if (object->impl) {
        if (!object->isUsing && wanted->isUsing)
            provideStream(engine, object, wanted);
        else if (object->isUsing && !wanted->isUsing)
            releaseStream(engine, object);
    }
    Stream::View<M, I>::changeRequested(object, wanted);
    // Counted once the object is at its new time: a request made on the way
    // asked for the old one.
    if (moved && engine->group)
        ++engine->group->wants;
    settle(engine, object);
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::removeRequested(Object* object) {
    const auto found = stream2engine.find(object);
    Engine* engine = found->second;
    engine->objects.erase(object);
    engine->unsettled.erase(object);
    stream2engine.erase(found);
    noteHolder(object, nullptr);
    if (engine->group)
        ++engine->group->wants;
    // The engine outlives the release and the removal's observers.
    ++engine->walks;
    if (object->impl && object->isUsing)
        releaseStream(engine, object);
    Stream::View<M, I>::removeRequested(object);
    --engine->walks;
    deleteIfDone(engine);
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::provideStream(Engine* engine, const Object* object, Object* target) {
    Group& group = *engine->group;
    // The holder's own stream serves again unless another object uses it.
    StreamRef stream = target->impl && !group.inUse.count(target->impl) ? target->impl : nullptr;
    if (!stream) {
        if (group.ready.empty()) {
            // A stream that another object took is not shared: this one
            // waits for a stream of its own.
            if (target->impl) {
                target->impl = nullptr;
                target->isAvailable = false;
                noteHolder(object, nullptr);
            }
            requestDecodedStream(engine);
            return;
        }
        stream = *group.ready.begin();
    }
    group.ready.erase(stream);
    group.idle.erase(stream);
    group.inUse.insert(stream);
    // Objects of every attached track of the group may hold the stream
    // declared; observers of one's change may remove others.
    const auto declared = [&](const Object* other) {
        const auto held = stream2engine.find(other);
        return held != stream2engine.end() && held->second->group == &group &&
               this->engine2source.count(held->second) && other != object && other->impl == stream &&
               other->isAvailable;
    };
    if (const auto listed = holders.find(stream.get()); listed != holders.end()) {
        const std::vector<const Object*> snapshot(listed->second.begin(), listed->second.end());
        for (const Object* other : snapshot)
            if (declared(other))
                this->change(other)->isAvailable = false;
    }
    target->impl = stream;
    target->isAvailable = true;
    noteHolder(object, stream.get());
    VLOG(1) << "Stream provided for: " << object;
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::declareStream(Engine* engine, const Object* object, Object* target) {
    Group& group = *engine->group;
    if (!group.ready.empty()) {
        target->impl = *group.ready.begin();
        target->isAvailable = true;
        noteHolder(object, target->impl.get());
        VLOG(1) << "Stream declared for: " << object;
        return;
    }
    VLOG(1) << "Stream was not available when needed! "
            << "Requesting new one for: " << object;
    requestDecodedStream(engine);
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::noteHolder(const Object* object, const I* stream) {
    const auto found = heldStreams.find(object);
    if (found != heldStreams.end()) {
        if (found->second == stream)
            return;
        const auto listed = holders.find(found->second);
        if (listed != holders.end() && listed->second.erase(object) && listed->second.empty())
            holders.erase(listed);
        heldStreams.erase(found);
    }
    if (!stream)
        return;
    holders[stream].insert(object);
    heldStreams.emplace(object, stream);
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::providePreview(Engine* engine, Object* target) {
    const auto& previews = engine->group->previews;
    const auto found = previews.find(target->previewTime);
    target->preview = found == previews.end() ? nullptr : found->second;
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::settle(Engine* engine, const Object* object) {
    // The change's observers may have removed the object.
    if (!engine->objects.count(object))
        return;
    // A holder may have brought or changed the stream itself.
    noteHolder(object, object->impl.get());
    bool settled = object->impl && engine->group;
    if (settled) {
        const auto& previews = engine->group->previews;
        const auto found = previews.find(object->previewTime);
        settled = (found == previews.end() ? nullptr : found->second) == object->preview;
    }
    if (settled)
        engine->unsettled.erase(object);
    else
        engine->unsettled.insert(object);
}

template <class M, class I, class D>
bool Controller::StreamProvider<M, I, D>::refreshPreview(Engine* engine, const Object* object) {
    const auto& previews = engine->group->previews;
    const auto found = previews.find(object->previewTime);
    if ((found == previews.end() ? nullptr : found->second) == object->preview)
        return false;
    auto chain = this->change(object);
    providePreview(engine, &*chain);
    return true;
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::providePreviews(Group* group) {
    for (Engine* sharing : enginesOf(group))
        if (this->engine2source.count(sharing) && sharing->group == group)
            forEachObject(sharing, [&](const Object* object) { refreshPreview(sharing, object); });
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::releaseStream(Engine* engine, const Object* object) {
    Group& group = *engine->group;
    if (group.inUse.erase(object->impl) && !group.standIns.count(object->impl))
        group.idle.insert(object->impl);
    updateEngine(engine);
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::registerDecoder(Engine* engine, D* decoder) {
    this->decoder2engine[decoder] = engine;
    this->engine2decoders[engine].insert(decoder);
    this->controller.start(decoder);
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::requestDecodedStream(Engine* engine) {
    if (!engine->source || !engine->group)
        return;
    const auto* track = this->controller.media2track(engine->source);
    if (!track || !track->file || !track->file->path)
        return;
    // Nothing comes from a file that failed to open, and a decode would
    // read a changed file as it is now: the holder gets black or silence
    // for the file's length at once, until the opened version is back.
    const bool failed = track->file->isFailed && !track->file->isOpening;
    const bool opened = track->file->isOpened && !track->file->isOpening;
    if (!failed && !opened)
        return;
    const bool changed = opened && this->controller.fileChanged(track->file);
    if (failed || changed) {
        if (changed)
            tellChanged(*track->file);
        if (const StreamRef blank = makeStandIn(engine, *track->file)) {
            pendingStreams.emplace(engine, blank);
            scheduler.schedule();
        }
        return;
    }
    if (engine->failedDecodes >= maxFailedDecodes)
        return;
    const Media::File& file = *track->file;
    const std::set<long long> positions =
        this->isPreviewDeffered() ? std::set<long long>() : this->requestPreviews(engine, enginesOf(engine->group));

    Group& group = *engine->group;
    for (auto it = group.idle.begin(); it != group.idle.end(); ++it) {
        // Held by the group alone: no object or consumer keeps it.
        if ((*it)->UseCount() != 1)
            continue;
        const StreamRef stream = *it;
        group.idle.erase(it);
        if (!positions.empty()) {
            registerDecoder(engine, this->controller.prepareDecoder(stream, positions, file.length));
        } else {
            pendingStreams.emplace(engine, stream);
            scheduler.schedule();
        }
        return;
    }
    registerDecoder(engine,
                    this->controller.prepareDecoder(*file.path, track->index, StreamRef(), positions, file.length));
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::processParsed(const M* track) {
    const auto found = this->source2engine.find(track);
    if (found == this->source2engine.end() || !found->second->source)
        return;
    Engine* engine = found->second;
    const std::size_t count = engine->objects.size();
    for (std::size_t i = 0; i < count; ++i)
        requestDecodedStream(engine);
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::finalize(D* decoder) {
    const auto found = this->decoder2engine.find(decoder);
    if (found == this->decoder2engine.end())
        return;
    Engine* engine = found->second;
    BaseProvider<Engine, M, D>::finalize(decoder);

    if (Group* group = engine->group) {
        bool fresh = false;
        for (const long long p : decoder->previewPositions()) {
            const StreamRef preview = decoder->streamPreview(p);
            if (preview && !group->previews.count(p)) {
                group->previews[p] = preview;
                fresh = true;
            }
        }
        if (fresh) {
            ++group->wants;
            providePreviews(group);
        }
        if (!this->engine2source.count(engine))
            return;
    }
    const StreamRef decoded = decoder->streamDecoded();
    processDecodedStream(engine, decoded);

    if (this->isPreviewDeffered() && decoded && decoder->previewPositions().empty())
        requestDeferredPreviews(engine);
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::requestPreview(Engine* engine, const Object* object) {
    const Group& group = *engine->group;
    if (group.previews.count(object->previewTime) || group.requested.count(object->previewTime))
        return;
    // A stand-in has no pictures or waveform to preview.
    const auto* track = this->controller.media2track(engine->source);
    if (track && track->file && (track->file->isFailed || this->controller.fileChanged(track->file)))
        return;
    if (this->isPreviewDeffered())
        requestDeferredPreviews(engine);
    else
        requestDecodedStream(engine);
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::requestDeferredPreviews(Engine* engine) {
    const M* source = engine->source;
    if (!deferredRequests.emplace(engine, source).second)
        return;
    new Korvel::Util::OneTimeExecutor(
        0,
        [this, engine, source](QObject*) {
            deferredRequests.erase({engine, source});
            const auto found = this->engine2source.find(engine);
            if (found == this->engine2source.end() || !found->second || found->second != source)
                return;
            const auto* track = this->controller.media2track(source);
            if (!track || !track->file || !track->file->path || track->file->isFailed || !engine->group ||
                this->controller.fileChanged(track->file))
                return;
            const std::set<long long> positions = this->requestPreviews(engine, enginesOf(engine->group));
            if (positions.empty())
                return;
            registerDecoder(engine, this->controller.prepareDecoder(*track->file->path, track->index, StreamRef(),
                                                                    positions, track->file->length));
        },
        &this->controller);
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::processDecodedStream(Engine* engine, const StreamRef& stream) {
    if (!engine->group)
        return;
    if (stream) {
        engine->failedDecodes = 0;
        engine->group->ready.insert(stream);
        updateEngine(engine);
        return;
    }
    LOG(ERROR) << "Can not decode stream. May be no more resources available";
    if (++engine->failedDecodes >= maxFailedDecodes) {
        LOG(ERROR) << "Giving up decoding after " << engine->failedDecodes << " failures in a row";
        standIn(engine);
        return;
    }
    requestDecodedStream(engine);
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::standIn(Engine* engine) {
    // The next stream wanted tries the file again: it may be back.
    engine->failedDecodes = 0;
    const auto* track = engine->source ? this->controller.media2track(engine->source) : nullptr;
    if (!track || !track->file || !track->file->path || track->file->length <= 0)
        return;
    // Told when the file is gone or no longer the one opened, not when the
    // decoders ran short.
    if (this->controller.fileChanged(track->file))
        tellChanged(*track->file);
    const StreamRef blank = makeStandIn(engine, *track->file);
    if (!blank)
        return;
    engine->group->ready.insert(blank);
    updateEngine(engine);
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::tellChanged(const Media::File& file) {
    const std::string path = QFileInfo(QString(*file.path)).filePath().toStdString();
    Korvel::Core::UnreadableFiles::Instance().MarkUnreadable(
        path, Korvel::Proc::ProcessingError(Korvel::Proc::TE_INPUT_CORRUPTED,
                                            "\"" + path + "\" has changed or gone since it was opened"));
}

template <class M, class I, class D>
typename Controller::StreamProvider<M, I, D>::StreamRef Controller::StreamProvider<M, I, D>::makeStandIn(
    Engine* engine, const Media::File& file) {
    if (!engine->group || file.length <= 0)
        return nullptr;
    const StreamRef blank = EmptyStream::create(engine->source, file.length * 1000);
    if (blank)
        engine->group->standIns.insert(blank);
    return blank;
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::processDecodedStreams() {
    const std::multimap<Engine*, StreamRef> pending = std::move(pendingStreams);
    pendingStreams.clear();
    for (const auto& entry : pending) {
        if (!this->engine2source.count(entry.first))
            continue;
        processDecodedStream(entry.first, entry.second);
        // As after a decode: a stream handed back asked for no waveform.
        if (this->isPreviewDeffered() && this->engine2source.count(entry.first))
            requestDeferredPreviews(entry.first);
    }
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::updateEngine(Engine* engine) {
    // Only a ready stream gives an object anything to do: the walk ends once
    // the group has none, and goes on from each object by its address, so a
    // stream handed to one of a file's many clips costs no copy of them all.
    // It meets only the objects that may want something, in the same order:
    // the others have a stream and the group's preview. One with a stream
    // left as it was is settled, and the walk steps on without a lookup.
    ++engine->walks;
    for (auto next = engine->unsettled.begin(); next != engine->unsettled.end();) {
        const Object* object = *next;
        Group* group = engine->group;
        if (!group || group->ready.empty())
            break;
        bool published = false;
        if (!object->impl && object->isUsing) {
            auto chain = this->change(object);
            provideStream(engine, object, &*chain);
            published = true;
        }
        if (!published || engine->objects.count(object)) {
            published = refreshPreview(engine, object) || published;
            if ((!published || engine->objects.count(object)) && !group->ready.empty() && !object->impl &&
                !object->isUsing && !object->isAvailable) {
                auto chain = this->change(object);
                declareStream(engine, object, &*chain);
                published = true;
            }
        }
        if (published)
            next = engine->unsettled.upper_bound(object);
        else if (object->impl)
            next = engine->unsettled.erase(next);
        else
            ++next;
    }
    --engine->walks;
    deleteIfDone(engine);
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::provideGroup(Engine* engine) {
    const QString key = groupKey(engine->source, this->controller);
    auto& entry = groups[key];
    if (!entry.first)
        entry = {new Group, 0};
    ++entry.second;
    engine->group = entry.first;
    ++engine->group->wants;
    groupEngines[entry.first].insert(engine);
    const auto timer = releaseTimers.find(entry.first);
    if (timer != releaseTimers.end()) {
        delete timer->second;
        releaseTimers.erase(timer);
    }
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::releaseGroup(Engine* engine) {
    Group* group = engine->group;
    if (!group)
        return;
    // Streams waiting to be handed back go back to the group.
    const auto pending = pendingStreams.equal_range(engine);
    for (auto it = pending.first; it != pending.second; ++it)
        group->idle.insert(it->second);
    pendingStreams.erase(pending.first, pending.second);
    ++group->wants;
    engine->group = nullptr;
    const auto drawing = groupEngines.find(group);
    if (drawing != groupEngines.end() && drawing->second.erase(engine) && drawing->second.empty())
        groupEngines.erase(drawing);

    for (auto it = groups.begin(); it != groups.end(); ++it) {
        if (it->second.first != group)
            continue;
        if (--it->second.second > 0)
            return;
        auto* timer = new QTimer;
        timer->setSingleShot(true);
        const QString key = it->first;
        QObject::connect(timer, &QTimer::timeout, [this, key, group, timer] {
            groups.erase(key);
            releaseTimers.erase(group);
            delete group;
            timer->deleteLater();
        });
        releaseTimers[group] = timer;
        timer->start(groupReleaseDelay);
        return;
    }
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::detach(const M* track) {
    const auto found = this->source2engine.find(track);
    if (found == this->source2engine.end())
        return;
    Engine* engine = found->second;
    engine->source = nullptr;
    this->engine2source[engine] = nullptr;
    this->source2engine.erase(found);
    this->cancel(engine);
    forEachObject(engine, [&](const Object* object) {
        auto chain = this->change(object);
        chain->source = nullptr;
        chain->isAvailable = false;
    });
}

template <class M, class I, class D>
void Controller::StreamProvider<M, I, D>::deleteEngine(Engine* engine) {
    this->engine2source.erase(engine);
    pendingStreams.erase(engine);
    delete engine;
    this->controller.updateBusyStatus();
}

template class Controller::StreamProvider<Media::Video, Korvel::Proc::IStreamVideo, Media::VideoDecoder>;
template class Controller::StreamProvider<Media::Audio, Korvel::Proc::IStreamAudio, Media::AudioDecoder>;

}  // namespace Media
