// Member definitions of Composition::StreamProvider; included by its header only.

#include <logic/Composition/Controller.h>
#include <logic/Composition/EngineLock.h>

#include <interface/Composition/Object.h>

#include <boost/exception/diagnostic_information.hpp>

#include <glog/logging.h>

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
    for (E* engine : engines)
        delete engine;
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
    scheduleEngines(composition);
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::relink(const QSet<const Composition::Range*>& added,
                                     const QSet<const Composition::Range*>& gone) {
    auto sourceChain = SourceLinks::change();
    auto transitionChain = TransitionLinks::change();
    auto overlayChain = OverlayLinks::change();
    for (const Composition::Range* range : added) {
        sourceChain->src2tgt[range];
        transitionChain->src2tgt[range];
        overlayChain->src2tgt[range];
    }
    for (const Composition::Range* range : gone) {
        sourceChain->src2tgt.erase(range);
        transitionChain->src2tgt.erase(range);
        overlayChain->src2tgt.erase(range);
    }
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
        if (!before->impl && after->impl)
            scheduleEngine(engine);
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
void StreamProvider<T, I, E>::scheduleEngines(const Composition::Object* composition) {
    if (!composition)
        return;
    const std::vector<E*> snapshot(engines.cbegin(), engines.cend());
    for (E* engine : snapshot)
        if (holds(engine) && engine->composition == composition)
            scheduleEngine(engine);
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::connectionAdded(const Composition::Range* range, const Media::Source<T>* source) {
    sources.insert(range, source);
    scheduleEngines(registeringComposition(range));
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
        bool orphaned = false;
        for (auto& keyed : engine->slaves) {
            if (keyed.second.range != range)
                continue;
            keyed.second.range = nullptr;
            orphaned = true;
        }
        if (orphaned && holds(engine))
            scheduleEngine(engine);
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
    scheduleEngines(registeringComposition(range));
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::connectionRemoved(const Composition::Range* range,
                                                const Media::OverlaySource* overlay) {
    const auto entry = overlays.find(range);
    if (entry != overlays.end() && entry.value() == overlay)
        overlays.erase(entry);
    scheduleEngines(registeringComposition(range));
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::scheduleEngine(E* engine) {
    engine->dirty = true;
    makeUnavailable(engine);
    dirtyScheduler.schedule();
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
    }
    if (holds(engine))
        engines.remove(engine->stream);
    delete engine;
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::dropSlaveStream(E* engine, StreamObject* stream) {
    slaveEngines.remove(stream);
    engine->mapped.remove(stream);
    StreamView::doRemove(stream);
    delete stream;
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::detachEngine(E* engine) {
    if (engine->stream->isUsing) {
        makeUnavailable(engine);
    } else {
        auto slaves = std::move(engine->slaves);
        engine->slaves.clear();
        for (auto& keyed : slaves) {
            slaveEngines.remove(keyed.second.stream);
            StreamView::doRemove(keyed.second.stream);
            delete keyed.second.stream;
        }
    }
    engine->composition = nullptr;
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::syncSlaves(E* engine) {
    auto previous = std::move(engine->slaves);
    engine->slaves.clear();
    QSet<const Composition::Range*> served;
    for (auto& keyed : previous) {
        SlaveType& slave = keyed.second;
        if (!slave.range) {
            dropSlaveStream(engine, slave.stream);
            continue;
        }
        engine->slaves.emplace(slave.range->from, slave);
        served.insert(slave.range);
    }
    const Composition::Object* composition = engine->composition;
    for (const Composition::Range* range : composition->ranges) {
        if (range == composition->range || served.contains(range))
            continue;
        const auto source = sources.constFind(range);
        if (source == sources.constEnd() || !source.value()->source)
            continue;
        auto* stream = new StreamObject;
        stream->source = source.value()->source;
        stream->previewTime = engine->previewTime(source.value());
        stream->isUsing = true;
        slaveEngines.insert(stream, engine);
        engine->slaves.emplace(range->from, SlaveType{stream, range});
        StreamView::doAdd(stream, false);
    }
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
    {
        EngineLock<E> lock(*engine);
        savePosition(engine);
        syncSlaves(engine);
        if (!engine->isReady()) {
            lock.unlock();
            makeUnavailable(engine);
            return;
        }
        fillStreams(engine);
        fillHoles(engine);
        fillTransitions(engine);
        fillSettings(engine);
        engine->fixup();
        restorePosition(engine);
    }
    publish(engine);
}

template <class T, class I, class E>
void StreamProvider<T, I, E>::savePosition(E* engine) {
    const StreamObject* stream = engine->stream;
    if (savedPositions.contains(stream) || engine->mapped.isEmpty() || !engine->isReady() ||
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
    engine->mapped.clear();
    for (const auto& keyed : engine->slaves) {
        const SlaveType& slave = keyed.second;
        const StreamRef stream = prepareStream(slave, engine);
        if (!stream)
            continue;
        const auto handle = engine->level2map(slave.range->level)->AddStream(stream);
        engine->mapped.insert(slave.stream, handle);
        handle->SetPosition(slave.range->from * 1000);
        handle->SetZOrder(slave.range->zValue);
    }
}

}  // namespace Composition
