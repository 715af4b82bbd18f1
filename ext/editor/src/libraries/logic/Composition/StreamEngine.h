#pragma once

#include <logic/Composition/Slave.h>

#include <interface/Composition/Range.h>

#include <engine/compose/ISmartMap.h>

#include <QtCore/QList>
#include <QtCore/QMap>

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <string>

namespace Korvel::Proc {
class IFilterFactory;
class IMappedEffect;
class SettingsFilterCutController;
}  // namespace Korvel::Proc

namespace Media {
template <class T>
class Source;
}

namespace Composition {

class Object;

namespace Details {
// The effect interface E of a smart map, for decltype only.
template <class I, class H, class E>
E effectOf(const Korvel::Proc::ISmartMap<I, H, E>*);
}  // namespace Details

// The processing graph behind one provided composition stream: what the
// video and the audio engine share. T is the output's media type
// (Media::Video, Media::Audio), I the engine stream interface, M the smart
// map and P its mapped-stream handle. The stream provider owns the engine,
// fills its tables on every rebuild and publishes impl() as the stream's
// impl.
//
// Threads: everything runs on the GUI thread; the processing engine's
// threads (player, export) read impl() meanwhile, so every change of the
// maps' contents happens between lock() and unlock(), best held through
// Composition::EngineLock.
template <class T, class I, class M, class P>
class StreamEngine {
public:
    using StreamObject = Stream::Object<T, I>;
    using SlaveStream = Composition::Slave<T, I>;
    // The effect interface of the maps (IEffectVideo, IEffectAudio).
    using Effect = decltype(Details::effectOf(static_cast<M*>(nullptr)));

    // `stream` is the provided stream object, not owned.
    explicit StreamEngine(const StreamObject* stream) : stream(stream) {}
    StreamEngine(const StreamEngine&) = delete;
    StreamEngine& operator=(const StreamEngine&) = delete;

    // The map that takes the clips of `level`.
    virtual boost::intrusive_ptr<M> level2map(int level) = 0;
    // The engine's output; the same object for the engine's whole life.
    virtual boost::intrusive_ptr<I> impl() = 0;
    // Hold the readers of the output off while the maps change. Each
    // lock() takes one unlock() on the same thread.
    virtual void lock() = 0;
    virtual void unlock() = 0;
    // Completes the maps after the provider's fill steps.
    virtual void fixup() = 0;
    // Every slave has a stream object with a source, which is available,
    // and a range; an engine without slaves is ready.
    virtual bool isReady() const;
    // The part of isReady() that one stream object the engine waits for
    // (a slave's, or one of its own) answers.
    virtual bool isReady(const Stream::Object<T, I>* stream) const;
    // A black or silent stream of the output's format lasting `duration`
    // microseconds; null, with an error in the log, when none is made.
    virtual boost::intrusive_ptr<I> createEmptyStream(long long duration);
    // A new transition effect of the settings class `classId`; null, with
    // an error in the log, when the effect factory has no such effect.
    virtual boost::intrusive_ptr<Effect> createTransitionEffect(const std::string& classId);
    // The time of the clip source (milliseconds) that a range's preview shows.
    virtual long long previewTime(const Media::Source<T>* const source) const = 0;
    virtual ~StreamEngine();

    // The gaps of `level` in the composition: [0, the composition's end]
    // less the ranges of the slaves on that level, as ranges with fresh ids,
    // no parent, that level, z-value 0, enabled. Empty without a composition.
    QList<Composition::Range> findHoles(int level) const;
    // Maps an empty stream (createEmptyStream) into every one of `holes`
    // (those of `level`, as findHoles gives them), placed at the hole's
    // start on the level's map, and appends the handles to `fillers`. A hole
    // that gets no stream stays empty.
    void fillGaps(int level, const QList<Composition::Range>& holes);
    // `to` - `from` of the composition's own range in milliseconds; 0
    // without a composition or range.
    long long length() const;
    // The consumer's window [from, to) of the stream object in microseconds,
    // cut out of the composition: from 0 when `from` is 0 or less, to the
    // composition's end when `to` is.
    Korvel::Proc::SettingsFilterCutController cutSettings() const;

    // The composition this engine builds; null before the provider sets it
    // and after detaching.
    const Composition::Object* composition = nullptr;
    // The provided stream object; its source is the output T.
    const StreamObject* const stream;
    // The clip streams by range start (milliseconds); equal starts keep the
    // order they were added in (a multimap inserts after equal keys).
    std::multimap<long long, SlaveStream> slaves;
    // The mapped clip stream of each slave stream object.
    QMap<const StreamObject*, boost::intrusive_ptr<P>> mapped;
    // Mapped gap fillers and the engine's own fixed inputs.
    QList<boost::intrusive_ptr<P>> fillers;
    // Mapped transition effects and the engine's own fixed effects.
    QList<boost::intrusive_ptr<Korvel::Proc::IMappedEffect>> effects;
    // A rebuild is pending.
    bool dirty = false;
    // Range previews are pending.
    bool previewDirty = false;

protected:
    // The output (the stream object's source). Throws std::invalid_argument
    // naming the engine for a stream without a source: the engine cannot be
    // built without its format.
    const T& format() const;
    static Korvel::Proc::IFilterFactory& filters();
    // A new effect of the maps' kind; null, with an error in the log, when
    // the effect factory has none of the class.
    static boost::intrusive_ptr<Effect> createEffect(const std::string& classId, const std::string& implName);
    // `object`, or a Korvel::Proc::FilterException naming `what`, logged,
    // when it is null: the engine cannot be built without it.
    template <class R>
    static R required(R object, const char* what) {
        if (!object)
            missing(what);
        return object;
    }
    [[noreturn]] static void missing(const char* what);
};

}  // namespace Composition
