#pragma once

// A composition stream provider over a small test engine, with the parts
// around it: a fake owner of the clip streams, a consumer of the provided
// streams and the timeline's side that builds and edits compositions.

#include <logic/Composition/Controller.h>
#include <logic/Composition/StreamProvider.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Composition/View.h>
#include <interface/Connection/View.h>
#include <interface/Media/Audio.h>
#include <interface/Media/Source.h>
#include <interface/Media/Video.h>
#include <interface/Stream/View.h>

#include <engine/IFilterFactory.h>
#include <engine/Settings.h>
#include <engine/StreamBase.h>
#include <engine/compose/IMappedEffect.h>
#include <engine/compose/ISmartMapAudio.h>
#include <engine/compose/ISmartMapVideo.h>
#include <engine/core/CoreManager.h>
#include <engine/core/Property.h>

#include <EventLoop.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QMap>

#include <climits>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ProviderTests {

using Korvel::Proc::IStreamAudio;
using Korvel::Proc::IStreamVideo;

// A stream of a set length whose position a test sets (playback) and whose
// seeks it records. Reads nothing: the provider only positions streams.
template <class I>
class FakeStream : public Korvel::Proc::StreamBase<I> {
public:
    explicit FakeStream(long long duration = 0) : duration(duration) {}

    void Initialize(const Korvel::Core::Property&) override {}
    Korvel::Core::Property GetSettings() const override { return {}; }
    long long GetDuration() const override { return durationOf ? durationOf() : duration; }
    long long GetPosition() override { return position; }
    void RequestSeek(long long time, boost::intrusive_ptr<Korvel::Proc::IStream>) override { requested = time; }
    void DoSeek() override {
        position = requested;
        seeks.push_back(requested);
    }
    bool GetSeekResult() override { return true; }
    Korvel::Core::Property GetStatistic() const override { return {}; }
    void ReleaseInternalData() override {}
    decltype(std::declval<I&>().Read()) Read() override { return nullptr; }
    decltype(std::declval<const I&>().GetFormatCodec()) GetFormatCodec() const override { return nullptr; }

    long long duration;
    std::function<long long()> durationOf;
    long long position = LLONG_MIN;
    long long requested = 0;
    std::vector<long long> seeks;
};

template <class M>
struct MapOf;
template <>
struct MapOf<Media::Video> {
    using Map = Korvel::Proc::ISmartMapVideo;
    using Handle = Korvel::Proc::IMappedStreamVideo;
    static boost::intrusive_ptr<Map> create() {
        return Korvel::Core::CoreManager::Instance().GetFilterFactory()->CreateSmartMapVideo(
            Korvel::Proc::ImplNames::DEFAULT);
    }
};
template <>
struct MapOf<Media::Audio> {
    using Map = Korvel::Proc::ISmartMapAudio;
    using Handle = Korvel::Proc::IMappedStreamAudio;
    static boost::intrusive_ptr<Map> create() {
        return Korvel::Core::CoreManager::Instance().GetFilterFactory()->CreateSmartMapAudio(
            Korvel::Proc::ImplNames::DEFAULT);
    }
};

// The engine with exactly what the provider uses: one real smart map for
// every level, behind an output whose position the test plays with.
template <class T, class I>
class TestEngine {
public:
    using StreamObject = Stream::Object<T, I>;
    using Map = typename MapOf<T>::Map;
    using Handle = typename MapOf<T>::Handle;

    explicit TestEngine(const StreamObject* stream)
        : stream(stream), map(MapOf<T>::create()), output(new FakeStream<I>) {
        output->durationOf = [map = map] { return map->GetDuration(); };
    }

    boost::intrusive_ptr<Map> level2map(int level) {
        levels.insert(level);
        return map;
    }
    boost::intrusive_ptr<I> impl() { return output; }
    void lock() { ++lockDepth; }
    void unlock() { --lockDepth; }
    void fixup() { ++fixups; }
    bool isReady() const {
        for (const auto& keyed : slaves)
            if (!isReady(keyed.second.stream) || !keyed.second.range)
                return false;
        return true;
    }
    bool isReady(const StreamObject* slave) const { return slave->source && slave->isAvailable; }
    long long previewTime(const Media::Source<T>* source) const {
        return source->reversed ? source->sourceDuration - source->from : source->from;
    }

    const Composition::Object* composition = nullptr;
    const StreamObject* stream;
    std::multimap<long long, Composition::Slave<T, I>> slaves;
    QMap<const StreamObject*, boost::intrusive_ptr<Handle>> mapped;
    QList<boost::intrusive_ptr<Handle>> fillers;
    QList<boost::intrusive_ptr<Korvel::Proc::IMappedEffect>> effects;
    bool dirty = false;
    bool previewDirty = false;

    // Probes.
    boost::intrusive_ptr<Map> map;
    boost::intrusive_ptr<FakeStream<I>> output;
    std::set<int> levels;
    int lockDepth = 0;
    int fixups = 0;
};

enum class Throw { Nowhere, InFillSettings, InFillHoles };

// The provider with test hooks: clip streams as long as their range, no
// holes or transitions, previews recorded.
template <class T, class I>
class TestProvider : public Composition::StreamProvider<T, I, TestEngine<T, I>> {
public:
    using Base = Composition::StreamProvider<T, I, TestEngine<T, I>>;
    using Engine = TestEngine<T, I>;
    using typename Base::SlaveType;
    using typename Base::StreamObject;
    using typename Base::StreamRef;

    explicit TestProvider(Composition::Controller& controller)
        : PubSub::Agent("Composition::Controller"), Base(controller) {}

    void syncProvidedStreams(const Composition::Object* composition) override {
        ++syncs[composition];
        Base::syncProvidedStreams(composition);
    }
    void syncProvidedStreams(const Composition::Object* composition,
                             const QSet<const Composition::Range*>& ranges) override {
        ++syncs[composition];
        Base::syncProvidedStreams(composition, ranges);
    }

    Engine* engine(const StreamObject* stream) const { return this->engines.value(stream); }
    std::size_t engineCount() const { return this->engines.size(); }
    const Media::Source<T>* sourceOf(const Composition::Range* range) const { return this->sources.value(range); }
    bool provides(const T* output) const { return this->outputs.contains(output); }

    std::map<const Composition::Object*, int> syncs;
    int settingsFilled = 0;
    std::vector<const Composition::Range*> previewed;
    // The ranges whose clip stream was prepared, in order.
    std::vector<const Composition::Range*> prepared;
    // The gaps of level 16 that the last rebuild found, milliseconds.
    std::vector<std::pair<long long, long long>> gaps;
    Throw throwing = Throw::Nowhere;
    // Off: every clip yields no stream, so nothing reaches the map.
    bool mapStreams = true;

protected:
    StreamRef prepareStream(const SlaveType& slave, Engine*) override {
        prepared.push_back(slave.range);
        if (!mapStreams)
            return nullptr;
        return new FakeStream<I>((slave.range->to - slave.range->from) * 1000);
    }
    bool generatePreview(const SlaveType& slave, Engine*) override {
        if (this->previewedRanges.contains(slave.range))
            return false;
        this->previewedRanges.insert(slave.range);
        previewed.push_back(slave.range);
        return true;
    }
    void fillSettings(Engine*) override {
        if (throwing == Throw::InFillSettings)
            throw std::runtime_error("settings refused");
        ++settingsFilled;
    }
    void fillHoles(Engine* engine) override {
        if (throwing == Throw::InFillHoles)
            throw std::runtime_error("no filler");
        engine->fillers.clear();
        gaps.clear();
        for (const Composition::Range& hole : this->holesOf(engine, 16))
            gaps.emplace_back(hole.from, hole.to);
    }
    void fillTransitions(Engine* engine) override { engine->effects.clear(); }
};

// The media stream provider's part: owns the slave stream objects of the
// clip media it knows and makes them ready at once or when told.
template <class T, class I>
class SlaveOwner : public Stream::View<T, I> {
public:
    using StreamObject = Stream::Object<T, I>;

    SlaveOwner() : PubSub::Agent("SlaveOwner") { this->owner.adder.subscribeAll(this->typeName()); }

    void know(const T* media, bool readyAtOnce = true) { known[media] = readyAtOnce; }
    void makeReady(const StreamObject* object) {
        auto chain = this->change(object);
        chain->impl = new FakeStream<I>(60000000);
        chain->isAvailable = true;
    }
    void stall(const StreamObject* object) { this->change(object)->isAvailable = false; }
    void givePreview(const StreamObject* object) { this->change(object)->preview = new FakeStream<I>(40000); }
    std::vector<const StreamObject*> held() const {
        std::vector<const StreamObject*> result;
        for (const auto& entry : this->objects)
            if (entry.second)
                result.push_back(entry.first);
        return result;
    }

    std::vector<const StreamObject*> added;
    std::vector<const StreamObject*> removed;

protected:
    void addRequested(StreamObject* object) override {
        const auto media = known.find(object->source);
        if (media == known.end())
            return;
        if (media->second) {
            object->impl = new FakeStream<I>(60000000);
            object->isAvailable = true;
        }
        added.push_back(object);
        Stream::View<T, I>::addRequested(object);
    }
    void removeRequested(StreamObject* object) override {
        removed.push_back(object);
        Stream::View<T, I>::removeRequested(object);
    }

private:
    std::map<const T*, bool> known;
};

// A consumer of provided streams: records what it hears of each object and,
// when asked, plays the handshake (releases a stream that turns
// unavailable, uses it again when it is available).
template <class T, class I>
class Consumer : public Stream::View<T, I> {
public:
    using StreamObject = Stream::Object<T, I>;

    Consumer() : PubSub::Agent("Consumer") {}
    ~Consumer() override {
        for (const auto& object : objects_)
            if (this->streamIsObserved(object.get()))
                this->doRemove(object.get());
    }

    const StreamObject* request(const T* source, bool using_ = false) {
        objects_.push_back(std::make_unique<StreamObject>());
        StreamObject* object = objects_.back().get();
        object->source = source;
        object->isUsing = using_;
        this->doAdd(object, false);
        return object;
    }
    void use(const StreamObject* object, bool value) { this->change(object)->isUsing = value; }
    void window(const StreamObject* object, long long from, long long to) {
        auto chain = this->change(object);
        chain->from = from;
        chain->to = to;
    }
    void wantPreviewAt(const StreamObject* object, long long time) { this->change(object)->previewTime = time; }
    void remove(const StreamObject* object) { this->doRemove(object); }
    bool taken(const StreamObject* object) const { return this->streamIsObserved(object); }
    int publications(const StreamObject* object) const {
        const auto entry = versions.find(object);
        return entry == versions.end() ? 0 : static_cast<int>(entry->second.size());
    }
    int unavailabilities(const StreamObject* object) const {
        const auto entry = losses.find(object);
        return entry == losses.end() ? 0 : entry->second;
    }

    bool handshake = false;
    std::map<const StreamObject*, std::vector<long long>> versions;
    std::map<const StreamObject*, int> losses;

protected:
    void versionChanged(const StreamObject* object) override { versions[object].push_back(object->version); }
    void isAvailable(const StreamObject* object, bool value) override {
        if (!value && object->source)
            ++losses[object];
        if (!handshake)
            return;
        if (!value && object->isUsing)
            use(object, false);
        else if (value && !object->isUsing)
            use(object, true);
    }

private:
    std::vector<std::unique_ptr<StreamObject>> objects_;
};

// The timeline's part: adds compositions, owns ranges and edits both.
class Timeline : public Composition::View {
public:
    Timeline() : PubSub::Agent("Timeline") {}

    void add(Composition::Object* composition) { CompositionView::doAdd(composition, false); }
    void remove(const Composition::Object* composition) { CompositionView::doRemove(composition); }
    void own(Composition::Range* range) { RangeView::doAdd(range, true); }
    void insert(const Composition::Object* composition, const Composition::Range* range) {
        CompositionView::change(composition)->ranges.insert(range);
    }
    void erase(const Composition::Object* composition, const Composition::Range* range) {
        CompositionView::change(composition)->ranges.erase(range);
    }
    void addOutput(const Composition::Object* composition, const Media::Video* output) {
        CompositionView::change(composition)->videos.insert(output);
    }
    void removeOutput(const Composition::Object* composition, const Media::Video* output) {
        CompositionView::change(composition)->videos.erase(output);
    }
    void move(const Composition::Range* range, long long from, long long to) {
        auto chain = RangeView::change(range);
        chain->from = from;
        chain->to = to;
    }
    void seek(const Composition::Object* composition, long long position) {
        MarkerView::change(composition->marker)->position = position;
    }
    void resize(const Media::Video* video, int width) { Media::View<Media::Video>::change(video)->width = width; }
};

template <class T>
class SourceLinker : public Connection::View<Composition::Range, Media::Source<T>> {
public:
    SourceLinker() : PubSub::Agent("SourceLinker") {}
};

// Lets the event loop run for a while: long enough for every 10 ms pass
// that is due to run.
inline void pumpFor(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    TestSupport::pumpUntil([&] { return timer.elapsed() >= milliseconds; });
}

}  // namespace ProviderTests
