#pragma once

#include <logic/Composition/GapIndex.h>
#include <logic/Composition/OutputProvider.h>
#include <logic/Composition/Slave.h>
#include <logic/Composition/TransitionEffects.h>

#include <interface/Composition/Range.h>
#include <interface/Connection/View.h>
#include <interface/Media/OverlaySource.h>
#include <interface/Media/Source.h>
#include <interface/Stream/View.h>
#include <interface/Transition/Object.h>
#include <util/Scheduler.h>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <map>
#include <utility>

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QVector>

namespace Composition {

class Controller;
class Object;

// Turns the outputs of compositions (their videos or audios, T) into live
// processing streams (I). A consumer asks for the stream of an output by
// adding a stream object whose source is that output; the provider takes
// the object, builds one engine E for it, feeds the engine with the clip
// streams ("slaves") of the composition's ranges, rebuilds it 10 ms after
// every burst of changes and hands the result over through the object's
// impl, version and isAvailable:
// - a change only marks the engine dirty and makes the stream unavailable;
// - a stream whose consumer holds an output (isUsing with an impl) is never
//   rebuilt: the consumer releases it, the rebuild follows, and the new
//   output comes with version + 1, positioned where the replaced output of
//   that same stream object was;
// - a stream that arrives in use holds no output yet and is built at once;
// - a composition with nothing in it settles as an empty output;
// - after edits of some ranges only, a rebuild redoes the clip streams of
//   those ranges and keeps the others mapped as they are; a new engine, a
//   change of the output and a failed rebuild redo all of them.
// Each rebuild holds the engine's lock from before its slaves are synced to
// after the new output is positioned, released on every exit, throws
// included. A throw out of a rebuild step is logged; the engine stays dirty
// until its next trigger.
//
// Ranges of a composition are registered as link sources with the three
// link views, so that their clip source, transition and overlay source
// reach the tables below; a link that goes away clears only the entry it
// made, not one that a newer link put there.
//
// Ownership: the provider owns its engines and the slave stream objects it
// creates (deleted after their removal is requested from their owner, the
// media stream provider); the provided stream objects belong to their
// consumers. It registers itself with the controller on construction and
// unregisters on destruction. The most-derived class names the agent.
//
// What E must offer: a constructor from the provided stream object
// (const Stream::Object<T, I>*); fields composition, stream, slaves (a
// std::multimap from range start to Slave<T, I>), mapped (a QMap from
// slave stream object to the handle a level map's AddStream gives), fillers
// and effects (lists with clear()), dirty and previewDirty; and
// level2map(int), impl(), lock(), unlock(), fixup(), isReady(), its part
// for one stream isReady(const StreamObject*) and
// previewTime(const Media::Source<T>*).
//
// GUI thread only.
template <class T, class I, class E>
class StreamProvider : public OutputProvider<T>,
                       public Stream::View<T, I>,
                       public Connection::View<Composition::Range, Media::Source<T>>,
                       public Connection::View<Composition::Range, Transition::Object>,
                       public Connection::View<Composition::Range, Media::OverlaySource> {
public:
    using StreamObject = Stream::Object<T, I>;
    using StreamView = Stream::View<T, I>;
    using StreamRef = boost::intrusive_ptr<I>;
    using SlaveType = Composition::Slave<T, I>;
    using SourceLinks = Connection::View<Composition::Range, Media::Source<T>>;
    using TransitionLinks = Connection::View<Composition::Range, Transition::Object>;
    using OverlayLinks = Connection::View<Composition::Range, Media::OverlaySource>;

    explicit StreamProvider(Controller& controller);
    // Deletes the engines; publishes nothing. Slave stream objects stay
    // with their owner.
    ~StreamProvider() override;

    void addOutput(const T* output, const Composition::Object* composition) override;
    void syncProvidedStreams(const Composition::Object* composition) override;
    void syncProvidedStreams(const Composition::Object* composition,
                             const QSet<const Composition::Range*>& ranges) override;
    void stopProvidingStreams(const T* output, const Composition::Object* composition) override;

    // The rebuild pass and its steps.
    void updateDirty();
    void updateEngine(E* engine);
    // Maps the stream of every slave that has none mapped.
    void fillStreams(E* engine);
    // The preview pass: one preview per engine and pass.
    void updatePreviews();
    void updatePreview(E* engine);

protected:
    void addRequested(StreamObject* object) override;
    void changeRequested(StreamObject* object, StreamObject* wanted) override;
    void removeRequested(StreamObject* object) override;
    void changed(const StreamObject* object, const StreamObject* before, const StreamObject* after) override;
    using StreamView::changed;

    // The processed stream of one slave; null when it gives none.
    virtual StreamRef prepareStream(const SlaveType& slave, E* engine) = 0;
    // Starts the static preview of the slave's range, enters the range in
    // previewedRanges and returns true; false when it made none.
    virtual bool generatePreview(const SlaveType& slave, E* engine) = 0;

    void connectionAdded(const Composition::Range* range, const Media::Source<T>* source) override;
    void connectionRemoved(const Composition::Range* range, const Media::Source<T>* source) override;
    void connectionAdded(const Composition::Range* range, const Transition::Object* transition) override;
    void connectionRemoved(const Composition::Range* range, const Transition::Object* transition) override;
    void connectionAdded(const Composition::Range* range, const Media::OverlaySource* overlay) override;
    void connectionRemoved(const Composition::Range* range, const Media::OverlaySource* overlay) override;

    // Cuts the engine from its composition; drops its slaves unless its
    // stream is in use. Overrides call this first.
    virtual void detachEngine(E* engine);
    // Keeps one slave per range with a clip source, for every range or for
    // the ranges edited since the last rebuild; run with the engine locked.
    // Overrides call this first.
    virtual void syncSlaves(E* engine);
    virtual void fillSettings(E* engine) = 0;
    virtual void fillHoles(E* engine) = 0;
    virtual void fillTransitions(E* engine) = 0;

    // Each marks the engine dirty for a rebuild: of what is waiting for
    // it already, of the clip stream of one range more, or of all.
    // Asks the owner of a stream object that this provider asked for to
    // remove it; one that no owner took is left alone.
    void returnStream(const StreamObject* stream);
    void scheduleEngine(E* engine);
    void scheduleRange(E* engine, const Composition::Range* range);
    void scheduleWhole(E* engine);
    void destroyEngine(E* engine);
    // engine->isReady(), asked again only after something it looks at
    // may have changed: a whole rebuild forgets the answer; after a slave
    // added or orphaned or a change of a stream object in slaveEngines, only
    // that stream is asked again (engine->isReady(stream), and an orphan is
    // not ready).
    // Whoever adds other streams that an engine waits for to slaveEngines
    // forgets the answer through forgetReadiness.
    bool isReady(E* engine);
    void forgetReadiness(const E* engine) {
        ready.remove(engine);
        unsure.remove(engine);
    }
    // The gaps of `level` as the engine's findHoles gives them, found
    // through an index of the slaves' spans that each rebuild updates for
    // the slaves that changed.
    QList<Composition::Range> holesOf(E* engine, int level);
    // Some slave lies on `level`.
    bool levelUsed(const E* engine, int level) const;

    Controller& controller;
    Korvel::Util::Scheduler<StreamProvider> dirtyScheduler;
    Korvel::Util::Scheduler<StreamProvider> previewScheduler;
    // Every provided output and its composition.
    QMap<const T*, const Composition::Object*> outputs;
    // Per composition, the ranges registered with the three link views.
    QMap<const Composition::Object*, QSet<const Composition::Range*>> registeredRanges;
    QMap<const Composition::Range*, const Media::Source<T>*> sources;
    QMap<const Composition::Range*, const Transition::Object*> transitions;
    QMap<const Composition::Range*, const Media::OverlaySource*> overlays;
    // The ranges of `overlays` that the composition holds, in their order
    // there; the index is made again once the links have changed.
    const QVector<const Composition::Range*>& overlaysOf(const Composition::Object* composition) const;
    // Each provided stream object and its engine.
    QMap<const StreamObject*, E*> engines;
    // Each slave stream object and the engine it feeds.
    QMap<const StreamObject*, E*> slaveEngines;
    QSet<const Composition::Range*> previewedRanges;
    // The transition effects of each engine, kept from one rebuild to the
    // next; a whole rebuild makes them all anew.
    QMap<const E*, MappedTransitions> mappedTransitions;
    // The position (microseconds) of each provided stream's replaced
    // output, waiting for the next complete rebuild of that stream.
    QMap<const StreamObject*, long long> savedPositions;

private:
    mutable QHash<const Composition::Object*, QVector<const Composition::Range*>> overlaysByComposition;
    mutable bool overlaysIndexed = false;

    using SlaveIterator = typename decltype(std::declval<E&>().slaves)::iterator;

    // What the next rebuild of an engine redoes of its clip streams; an
    // engine without an entry redoes all.
    struct Work {
        bool whole = true;
        QSet<const Composition::Range*> ranges;
        // A whole rebuild that waits for its clip streams: its slaves stand
        // synced but for `ranges`, so a pass while they come syncs only
        // those, however many clips the composition holds.
        bool synced = false;
    };

    // The engines whose composition is this one.
    template <class F>
    void forEngines(const Composition::Object* composition, F&& action);
    void scheduleEngines(const Composition::Object* composition);
    // One range's part of syncSlaves.
    void syncSlave(E* engine, const Composition::Range* range);
    SlaveIterator addSlave(E* engine, const Composition::Range* range, const Media::Source<T>* source);
    // Enters the span of the slave's range in the gap index, or moves it.
    void noteSpan(E* engine, const StreamObject* stream, const Composition::Range* range);
    void forgetSpan(E* engine, const StreamObject* stream);
    void mapSlave(E* engine, const SlaveType& slave);
    // The composition that registered the range; null when none did.
    const Composition::Object* registeringComposition(const Composition::Range* range) const;
    // Registers and unregisters ranges with the three link views in one
    // change each.
    void relink(const QSet<const Composition::Range*>& added, const QSet<const Composition::Range*>& gone);
    // Adds the ranges to the links, without targets where they have none,
    // and erases them: many at once (an opened or a closed project's) in
    // one pass that keeps the others.
    template <class Links>
    static void insertRanges(Links& links, const QSet<const Composition::Range*>& added);
    template <class Links>
    static void eraseRanges(Links& links, const QSet<const Composition::Range*>& gone);
    void makeUnavailable(E* engine);
    void savePosition(E* engine);
    void restorePosition(E* engine);
    void publish(E* engine);
    // Asks the slave stream's owner to remove it, then deletes it.
    void dropSlaveStream(E* engine, StreamObject* stream);
    bool holds(const E* engine) const;

    QHash<const E*, Work> work;
    // The engines whose isReady() said yes and has not been forgotten
    // since, and of those the streams that changed or came after it.
    QSet<const E*> ready;
    QHash<const E*, QSet<const StreamObject*>> unsure;
    // The slave streams whose range left them, until they are dropped.
    QSet<const StreamObject*> orphans;
    // Enters a changed or new stream of the engine in unsure.
    void doubtStream(const E* engine, const StreamObject* stream);
    // Each engine's slave of a range.
    QHash<const E*, QHash<const Composition::Range*, SlaveIterator>> slaveIndex;
    // The range each slave stream object was made for.
    QHash<const StreamObject*, const Composition::Range*> slaveRanges;
    // The level and span (milliseconds) each slave has in its engine's gap
    // index, and each engine's gap index per level.
    struct Span {
        int level;
        long long from;
        long long to;
    };
    QHash<const StreamObject*, Span> spans;
    QHash<const E*, std::map<int, GapIndex>> gapIndexes;
};

}  // namespace Composition

#include <logic/Composition/StreamProvider.inl>
