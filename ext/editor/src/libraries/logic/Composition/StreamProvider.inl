// Member definitions of Composition::StreamProvider; included by its header only.

#include <logic/Composition/Controller.h>
#include <logic/Composition/EngineLock.h>

#include <interface/Composition/Object.h>

#include <boost/exception/diagnostic_information.hpp>

#include <glog/logging.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <utility>
#include <vector>

namespace Composition {

namespace StreamProviderDetails {

// Coalescing interval of the rebuild and the preview pass.
constexpr int passInterval = 10;

}  // namespace StreamProviderDetails

template <class T, class I, class E>
StreamProvider<T, I, E>::StreamProvider(Controller& controller)
    : controller(controller),
      dirtyScheduler(this, &StreamProvider::updateDirty, StreamProviderDetails::passInterval),
      previewScheduler(this, &StreamProvider::updatePreviews, StreamProviderDetails::passInterval) {
    this->StreamView::owner.adder.subscribeAll(StreamView::typeName());
    controller.registerProvider(*this);
}

template <class T, class I, class E>
StreamProvider<T, I, E>::~StreamProvider() {
    controller.unregisterProvider(*this);
    for (E* engine : engines) {
        // The clip streams go back to their owner, also those kept for a
        // stream still in use.
        for (auto& keyed : engine->slaves) {
            returnStream(keyed.second.stream);
            delete keyed.second.stream;
        }
        delete engine;
    }
}

template <class T, class I, class E>
bool StreamProvider<T, I, E>::holds(const E* engine) const {
    const auto entry = engines.constFind(engine->stream);
    return entry != engines.constEnd() && entry.value() == engine;
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::addOutput(const T* output, const Composition::Object* composition) {
    outputs.insert(output, composition);
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::syncProvidedStreams(const Composition::Object* composition) {
    QSet<const Composition::Range*>& registered = registeredRanges[composition];
    QSet<const Composition::Range*> gone;
    for (auto it = registered.begin(); it != registered.end();) {
        if (composition->ranges.count(*it)) {
            ++it;
            continue;
        }
        gone.insert(*it);
        it = registered.erase(it);
    }
    QSet<const Composition::Range*> added;
    for (const Composition::Range* range : composition->ranges) {
        if (range == composition->range || range->to == range->from || registered.contains(range))
            continue;
        registered.insert(range);
        added.insert(range);
    }
    if (!added.isEmpty() || !gone.isEmpty())
        relink(added, gone);
    forEngines(composition, [this](E* engine) { scheduleWhole(engine); });
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::syncProvidedStreams(const Composition::Object* composition,
                                                  const QSet<const Composition::Range*>& ranges) {
    QSet<const Composition::Range*>& registered = registeredRanges[composition];
    QSet<const Composition::Range*> added;
    QSet<const Composition::Range*> gone;
    for (const Composition::Range* range : ranges) {
        // Only a range that is still in the composition is read.
        if (!composition->ranges.count(range)) {
            if (registered.remove(range))
                gone.insert(range);
        } else if (range != composition->range && range->to != range->from && !registered.contains(range)) {
            registered.insert(range);
            added.insert(range);
        }
    }
    if (!added.isEmpty() || !gone.isEmpty())
        relink(added, gone);
    forEngines(composition, [this, &ranges](E* engine) {
        for (const Composition::Range* range : ranges)
            scheduleRange(engine, range);
    });
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::relink(const QSet<const Composition::Range*>& added,
                                     const QSet<const Composition::Range*>& gone) {
    auto sourceChain = SourceLinks::change();
    auto transitionChain = TransitionLinks::change();
    auto overlayChain = OverlayLinks::change();
    insertRanges(sourceChain->src2tgt, added);
    insertRanges(transitionChain->src2tgt, added);
    insertRanges(overlayChain->src2tgt, added);
    eraseRanges(sourceChain->src2tgt, gone);
    eraseRanges(transitionChain->src2tgt, gone);
    eraseRanges(overlayChain->src2tgt, gone);
}

template <class T, class I, class E>
template <class Links>
void StreamProvider<T, I, E>::insertRanges(Links& links, const QSet<const Composition::Range*>& added) {
    if (static_cast<std::size_t>(added.size()) * 8 < links.size()) {
        for (const Composition::Range* range : added)
            links[range];
        return;
    }
    const auto less = links.key_comp();
    std::vector<typename Links::key_type> keys(added.cbegin(), added.cend());
    std::sort(keys.begin(), keys.end(), less);
    std::vector<std::pair<typename Links::key_type, typename Links::mapped_type>> merged;
    merged.reserve(links.size() + keys.size());
    auto next = keys.cbegin();
    for (const auto& entry : std::as_const(links)) {
        for (; next != keys.cend() && less(*next, entry.first); ++next)
            merged.emplace_back(*next, typename Links::mapped_type{});
        // One held already keeps its targets.
        if (next != keys.cend() && *next == entry.first)
            ++next;
        merged.emplace_back(entry.first, entry.second);
    }
    for (; next != keys.cend(); ++next)
        merged.emplace_back(*next, typename Links::mapped_type{});
    links = Links::fromSorted(merged.cbegin(), merged.cend());
}

template <class T, class I, class E>
template <class Links>
void StreamProvider<T, I, E>::eraseRanges(Links& links, const QSet<const Composition::Range*>& gone) {
    if (static_cast<std::size_t>(gone.size()) * 8 < links.size()) {
        for (const Composition::Range* range : gone)
            links.erase(range);
        return;
    }
    std::vector<std::pair<typename Links::key_type, typename Links::mapped_type>> kept;
    for (const auto& entry : std::as_const(links))
        if (!gone.contains(static_cast<const Composition::Range*>(entry.first)))
            kept.emplace_back(entry.first, entry.second);
    links = Links::fromSorted(kept.begin(), kept.end());
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::stopProvidingStreams(const T* output, const Composition::Object* composition) {
    const std::vector<E*> snapshot(engines.cbegin(), engines.cend());
    for (E* engine : snapshot) {
        if (!holds(engine) || engine->stream->source != output)
            continue;
        StreamView::change(engine->stream)->source = nullptr;
        // The change's listeners may have removed the stream meanwhile.
        if (!holds(engine))
            continue;
        if (engine->stream->isUsing)
            detachEngine(engine);
        else
            destroyEngine(engine);
    }
    outputs.remove(output);
    for (const Composition::Object* provided : outputs)
        if (provided == composition)
            return;
    const auto entry = registeredRanges.find(composition);
    if (entry == registeredRanges.end())
        return;
    const QSet<const Composition::Range*> gone = *entry;
    registeredRanges.erase(entry);
    if (!gone.isEmpty())
        relink({}, gone);
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::addRequested(StreamObject* object) {
    const auto output = outputs.constFind(object->source);
    if (output == outputs.constEnd())
        return;
    StreamView::addRequested(object);
    E* engine = new E(object);
    engines.insert(object, engine);
    engine->composition = output.value();
    scheduleEngine(engine);
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::changeRequested(StreamObject* object, StreamObject* wanted) {
    const auto entry = engines.constFind(object);
    if (entry != engines.constEnd()) {
        E* engine = entry.value();
        if (!object->isUsing && wanted->isUsing) {
            for (const auto& keyed : engine->slaves) {
                const StreamObject* slave = keyed.second.stream;
                if (slave->impl && slave->isAvailable && !slave->isUsing)
                    StreamView::change(slave)->isUsing = true;
            }
        }
        if (engine->dirty && object->isUsing && !wanted->isUsing)
            scheduleEngine(engine);
        if (engine->previewDirty)
            previewScheduler.schedule();
    }
    StreamView::changeRequested(object, wanted);
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::removeRequested(StreamObject* object) {
    const auto entry = engines.find(object);
    if (entry != engines.end()) {
        E* engine = entry.value();
        engines.erase(entry);
        object->isUsing = false;
        destroyEngine(engine);
    }
    savedPositions.remove(object);
    StreamView::removeRequested(object);
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::changed(const StreamObject* object, const StreamObject* before,
                                      const StreamObject* after) {
    StreamView::changed(object, before, after);
    const auto slave = slaveEngines.constFind(object);
    if (slave != slaveEngines.constEnd()) {
        E* engine = slave.value();
        doubtStream(engine, object);
        // A held build goes on once the stream has its output and is
        // available, whichever comes last.
        if ((!before->impl && after->impl) || (!before->isAvailable && after->isAvailable))
            scheduleRange(engine, slaveRanges.value(object));
        if (after->preview && after->preview != before->preview) {
            engine->previewDirty = true;
            previewScheduler.schedule();
        }
        return;
    }
    const auto provided = engines.constFind(object);
    if (provided != engines.constEnd() && (before->from != after->from || before->to != after->to))
        scheduleEngine(provided.value());
}

template <class T, class I, class E>
const Composition::Object* StreamProvider<T, I, E>::registeringComposition(const Composition::Range* range) const {
    for (auto it = registeredRanges.cbegin(); it != registeredRanges.cend(); ++it)
        if (it.value().contains(range))
            return it.key();
    return nullptr;
}

template <class T, class I, class E>
template <class F>
void StreamProvider<T, I, E>::forEngines(const Composition::Object* composition, F&& action) {
    if (!composition)
        return;
    const std::vector<E*> snapshot(engines.cbegin(), engines.cend());
    for (E* engine : snapshot)
        if (holds(engine) && engine->composition == composition)
            action(engine);
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::scheduleEngines(const Composition::Object* composition) {
    forEngines(composition, [this](E* engine) { scheduleEngine(engine); });
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::connectionAdded(const Composition::Range* range, const Media::Source<T>* source) {
    sources.insert(range, source);
    forEngines(registeringComposition(range), [this, range](E* engine) { scheduleRange(engine, range); });
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::connectionRemoved(const Composition::Range* range, const Media::Source<T>* source) {
    // A link replaced in one change reports the new one first.
    const auto entry = sources.find(range);
    if (entry != sources.end() && entry.value() == source)
        sources.erase(entry);
    previewedRanges.remove(range);
    const std::vector<E*> snapshot(engines.cbegin(), engines.cend());
    for (E* engine : snapshot) {
        const auto index = slaveIndex.constFind(engine);
        if (index == slaveIndex.constEnd())
            continue;
        const auto slave = index->constFind(range);
        if (slave == index->constEnd() || slave.value()->second.range != range)
            continue;
        slave.value()->second.range = nullptr;
        orphans.insert(slave.value()->second.stream);
        doubtStream(engine, slave.value()->second.stream);
        if (holds(engine))
            scheduleRange(engine, range);
    }
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::connectionAdded(const Composition::Range* range, const Transition::Object* transition) {
    transitions.insert(range, transition);
    scheduleEngines(registeringComposition(range));
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::connectionRemoved(const Composition::Range* range,
                                                const Transition::Object* transition) {
    const auto entry = transitions.find(range);
    if (entry != transitions.end() && entry.value() == transition)
        transitions.erase(entry);
    scheduleEngines(registeringComposition(range));
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::connectionAdded(const Composition::Range* range, const Media::OverlaySource* overlay) {
    overlays.insert(range, overlay);
    overlaysIndexed = false;
    scheduleEngines(registeringComposition(range));
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::connectionRemoved(const Composition::Range* range,
                                                const Media::OverlaySource* overlay) {
    const auto entry = overlays.find(range);
    if (entry != overlays.end() && entry.value() == overlay) {
        overlays.erase(entry);
        overlaysIndexed = false;
    }
    scheduleEngines(registeringComposition(range));
}

template <class T, class I, class E>
const QVector<const Composition::Range*>& StreamProvider<T, I, E>::overlaysOf(
    const Composition::Object* composition) const {
    // A range keeps the composition it was made for.
    if (!overlaysIndexed) {
        overlaysByComposition.clear();
        for (auto entry = overlays.cbegin(); entry != overlays.cend(); ++entry)
            overlaysByComposition[entry.key()->parent].push_back(entry.key());
        overlaysIndexed = true;
    }
    static const QVector<const Composition::Range*> none;
    const auto found = overlaysByComposition.constFind(composition);
    return found == overlaysByComposition.cend() ? none : *found;
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::scheduleEngine(E* engine) {
    engine->dirty = true;
    makeUnavailable(engine);
    dirtyScheduler.schedule();
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::scheduleRange(E* engine, const Composition::Range* range) {
    const auto entry = work.find(engine);
    if (entry != work.end() && (!entry->whole || entry->synced))
        entry->ranges.insert(range);
    scheduleEngine(engine);
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::scheduleWhole(E* engine) {
    work.remove(engine);
    forgetReadiness(engine);
    scheduleEngine(engine);
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::makeUnavailable(E* engine) {
    if (engine->stream->isAvailable)
        StreamView::change(engine->stream)->isAvailable = false;
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::destroyEngine(E* engine) {
    detachEngine(engine);
    {
        EngineLock<E> lock(*engine);
        engine->mapped.clear();
        engine->fillers.clear();
        engine->effects.clear();
        mappedTransitions.remove(engine);
    }
    if (holds(engine))
        engines.remove(engine->stream);
    work.remove(engine);
    slaveIndex.remove(engine);
    forgetReadiness(engine);
    gapIndexes.remove(engine);
    delete engine;
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::noteSpan(E* engine, const StreamObject* stream, const Composition::Range* range) {
    const Span now{range->level, range->from, range->to};
    const auto known = spans.find(stream);
    if (known != spans.end()) {
        const Span before = known.value();
        if (before.level == now.level && before.from == now.from && before.to == now.to)
            return;
        gapIndexes[engine][before.level].remove(before.from, before.to);
        known.value() = now;
    } else {
        spans.insert(stream, now);
    }
    gapIndexes[engine][now.level].add(now.from, now.to);
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::forgetSpan(E* engine, const StreamObject* stream) {
    const auto known = spans.find(stream);
    if (known == spans.end())
        return;
    gapIndexes[engine][known->level].remove(known->from, known->to);
    spans.erase(known);
}

template <class T, class I, class E>
QList<Composition::Range> StreamProvider<T, I, E>::holesOf(E* engine, int level) {
    QList<Composition::Range> holes;
    const Composition::Object* composition = engine->composition;
    if (!composition || !composition->range)
        return holes;
    for (const auto& [from, to] : gapIndexes[engine][level].gaps(composition->range->to)) {
        Composition::Range hole;
        hole.from = from;
        hole.to = to;
        hole.level = level;
        holes.append(hole);
    }
    return holes;
}

template <class T, class I, class E>
bool StreamProvider<T, I, E>::levelUsed(const E* engine, int level) const {
    const auto levels = gapIndexes.constFind(engine);
    if (levels == gapIndexes.constEnd())
        return false;
    const auto index = levels->find(level);
    return index != levels->end() && !index->second.empty();
}

template <class T, class I, class E>
bool StreamProvider<T, I, E>::isReady(E* engine) {
    if (ready.contains(engine)) {
        const auto doubted = unsure.find(engine);
        if (doubted == unsure.end())
            return true;
        for (const StreamObject* stream : *doubted)
            if (orphans.contains(stream) || !engine->isReady(stream))
                return false;
        unsure.erase(doubted);
        return true;
    }
    if (!engine->isReady())
        return false;
    ready.insert(engine);
    return true;
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::doubtStream(const E* engine, const StreamObject* stream) {
    if (ready.contains(engine))
        unsure[engine].insert(stream);
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::dropSlaveStream(E* engine, StreamObject* stream) {
    // The others were ready: the engine stays as it was without this one.
    const auto doubted = unsure.find(engine);
    if (doubted != unsure.end())
        doubted->remove(stream);
    orphans.remove(stream);
    forgetSpan(engine, stream);
    slaveEngines.remove(stream);
    slaveRanges.remove(stream);
    engine->mapped.remove(stream);
    returnStream(stream);
    delete stream;
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::returnStream(const StreamObject* stream) {
    if (StreamView::streamIsObserved(stream))
        StreamView::doRemove(stream);
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::detachEngine(E* engine) {
    if (engine->stream->isUsing) {
        makeUnavailable(engine);
    } else {
        auto slaves = std::move(engine->slaves);
        engine->slaves.clear();
        slaveIndex.remove(engine);
        forgetReadiness(engine);
        gapIndexes.remove(engine);
        // Every slave stream is listed in slaveRanges once. The engine of a
        // closed project holds them all: the hashes of slave streams are
        // emptied whole, where removing each would shrink them again and
        // again.
        const bool all = std::size_t(slaveRanges.size()) == slaves.size();
        if (all) {
            orphans.clear();
            spans.clear();
            slaveRanges.clear();
        }
        for (auto& keyed : slaves) {
            if (!all) {
                orphans.remove(keyed.second.stream);
                spans.remove(keyed.second.stream);
                slaveRanges.remove(keyed.second.stream);
            }
            slaveEngines.remove(keyed.second.stream);
            returnStream(keyed.second.stream);
            delete keyed.second.stream;
        }
    }
    engine->composition = nullptr;
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::syncSlaves(E* engine) {
    const auto pending = work.constFind(engine);
    if (pending != work.constEnd() && (!pending->whole || pending->synced)) {
        for (const Composition::Range* range : pending->ranges)
            syncSlave(engine, range);
        return;
    }
    auto previous = std::move(engine->slaves);
    engine->slaves.clear();
    auto& index = slaveIndex[engine];
    index.clear();
    for (auto& keyed : previous) {
        SlaveType& slave = keyed.second;
        if (!slave.range) {
            dropSlaveStream(engine, slave.stream);
            continue;
        }
        index.insert(slave.range, engine->slaves.emplace(slave.range->from, slave));
    }
    gapIndexes.remove(engine);
    for (const auto& keyed : engine->slaves) {
        spans.remove(keyed.second.stream);
        noteSpan(engine, keyed.second.stream, keyed.second.range);
    }
    const Composition::Object* composition = engine->composition;
    for (const Composition::Range* range : composition->ranges) {
        if (range == composition->range || index.contains(range))
            continue;
        const auto source = sources.constFind(range);
        if (source != sources.constEnd() && source.value()->source)
            index.insert(range, addSlave(engine, range, source.value()));
    }
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::syncSlave(E* engine, const Composition::Range* range) {
    const Composition::Object* composition = engine->composition;
    // A range that left the composition may be gone: only its address is used.
    const bool member = range != composition->range && composition->ranges.count(range);
    auto& index = slaveIndex[engine];
    const auto found = index.find(range);
    if (found != index.end()) {
        const SlaveIterator slave = found.value();
        if (member && slave->second.range == range) {
            noteSpan(engine, slave->second.stream, range);
            if (slave->first != range->from) {
                const SlaveType moved = slave->second;
                engine->slaves.erase(slave);
                found.value() = engine->slaves.emplace(range->from, moved);
            }
            return;
        }
        StreamObject* stream = slave->second.stream;
        engine->slaves.erase(slave);
        index.erase(found);
        dropSlaveStream(engine, stream);
    }
    if (!member)
        return;
    const auto source = sources.constFind(range);
    if (source != sources.constEnd() && source.value()->source)
        index.insert(range, addSlave(engine, range, source.value()));
}

template <class T, class I, class E>
typename StreamProvider<T, I, E>::SlaveIterator StreamProvider<T, I, E>::addSlave(E* engine,
                                                                                 const Composition::Range* range,
                                                                                 const Media::Source<T>* source) {
    auto* stream = new StreamObject;
    stream->source = source->source;
    stream->previewTime = engine->previewTime(source);
    stream->isUsing = true;
    slaveEngines.insert(stream, engine);
    slaveRanges.insert(stream, range);
    doubtStream(engine, stream);
    const SlaveIterator slave = engine->slaves.emplace(range->from, SlaveType{stream, range});
    noteSpan(engine, stream, range);
    StreamView::doAdd(stream, false);
    return slave;
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::updatePreviews() {
    const std::vector<E*> snapshot(engines.cbegin(), engines.cend());
    for (E* engine : snapshot)
        if (holds(engine) && engine->previewDirty)
            updatePreview(engine);
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::updatePreview(E* engine) {
    if (!engine->composition)
        return;
    for (const auto& keyed : engine->slaves) {
        const SlaveType& slave = keyed.second;
        if (!slave.stream->preview || !slave.range || !sources.contains(slave.range) ||
            previewedRanges.contains(slave.range))
            continue;
        if (generatePreview(slave, engine)) {
            engine->previewDirty = true;
            previewScheduler.schedule();
            return;
        }
    }
    engine->previewDirty = false;
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::updateDirty() {
    const std::vector<E*> snapshot(engines.cbegin(), engines.cend());
    for (E* engine : snapshot) {
        // A consumer's answer to an earlier publication may have removed it.
        if (!holds(engine) || !engine->dirty)
            continue;
        try {
            updateEngine(engine);
        } catch (const std::exception& e) {
            LOG(ERROR) << "Exception has been caught while rebuilding resulting stream. Details: "
                       << boost::diagnostic_information(e);
        }
    }
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::updateEngine(E* engine) {
    if (!engine->composition || controller.isDirty(engine->composition))
        return;
    // A consumer holding an output keeps it; one that has none yet waits
    // for the first.
    if (engine->stream->isUsing && engine->stream->impl) {
        makeUnavailable(engine);
        return;
    }
    try {
        EngineLock<E> lock(*engine);
        savePosition(engine);
        syncSlaves(engine);
        if (!isReady(engine)) {
            const auto pending = work.find(engine);
            if (pending == work.end() || pending->whole)
                work.insert(engine, Work{true, {}, true});
            lock.unlock();
            makeUnavailable(engine);
            return;
        }
        // What comes in from here on waits for the next rebuild.
        const auto pending = work.constFind(engine);
        const Work done = pending == work.constEnd() ? Work{} : *pending;
        work.insert(engine, Work{false, {}});
        if (done.whole) {
            engine->mapped.clear();
            mappedTransitions.remove(engine);
            fillStreams(engine);
        } else {
            const auto& index = slaveIndex[engine];
            for (const Composition::Range* range : done.ranges) {
                const auto slave = index.constFind(range);
                if (slave == index.constEnd())
                    continue;
                engine->mapped.remove(slave.value()->second.stream);
                mapSlave(engine, slave.value()->second);
            }
        }
        fillHoles(engine);
        fillTransitions(engine);
        fillSettings(engine);
        engine->fixup();
        restorePosition(engine);
    } catch (...) {
        // The maps may be half done: the next rebuild redoes them all.
        work.remove(engine);
        throw;
    }
    publish(engine);
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::savePosition(E* engine) {
    const StreamObject* stream = engine->stream;
    if (savedPositions.contains(stream) || engine->mapped.isEmpty() || !isReady(engine) ||
        static_cast<int>(engine->slaves.size()) != engine->mapped.size())
        return;
    try {
        const long long position = engine->impl()->GetPosition();
        savedPositions.insert(stream, position == LLONG_MIN ? 0 : position);
    } catch (const std::exception& e) {
        LOG(ERROR) << "Exception has been caught while positioning resulting stream. Details: "
                   << boost::diagnostic_information(e);
    }
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::restorePosition(E* engine) {
    if (engine->mapped.isEmpty())
        return;
    const StreamObject* stream = engine->stream;
    try {
        const StreamRef output = engine->impl();
        output->RequestSeek(savedPositions.value(stream, 0), nullptr);
        savedPositions.remove(stream);
        output->DoSeek();
    } catch (const std::exception& e) {
        LOG(ERROR) << "Exception has been caught while positioning resulting stream. Details: "
                   << boost::diagnostic_information(e);
    }
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::publish(E* engine) {
    // Published whatever its length: a composition with nothing in it
    // settles as an empty output instead of waiting for ever.
    engine->dirty = false;
    const StreamObject* stream = engine->stream;
    auto chain = StreamView::change(stream);
    chain->impl = engine->impl();
    chain->version = stream->version + 1;
    chain->isAvailable = true;
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::fillStreams(E* engine) {
    for (const auto& keyed : engine->slaves)
        if (keyed.second.range && !engine->mapped.contains(keyed.second.stream))
            mapSlave(engine, keyed.second);
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::mapSlave(E* engine, const SlaveType& slave) {
    const StreamRef stream = prepareStream(slave, engine);
    if (!stream)
        return;
    const auto handle = engine->level2map(slave.range->level)->AddStream(stream);
    engine->mapped.insert(slave.stream, handle);
    handle->SetPosition(slave.range->from * 1000);
    handle->SetZOrder(slave.range->zValue);
}

}  // namespace Composition
