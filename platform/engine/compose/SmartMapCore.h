#pragma once

#include <engine/StreamBase.h>
#include <engine/compose/IEffectLayers.h>
#include <engine/compose/IMappedEffect.h>
#include <engine/compose/MapLayers.h>
#include <engine/core/Property.h>
#include <engine/effects/TimeToProgress.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/intrusive_ptr.hpp>
#include <glog/logging.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Korvel::FF {

// An effect mapped over [start, end) of a smart map.
template <class E, class L>
struct MapEffect {
    boost::intrusive_ptr<E> effect;
    // The effect as one that takes the layers, or null.
    L* layers = nullptr;
    long long start = 0;
    long long end = 0;

    bool CoversAt(long long time) const { return start <= time && time < end; }
    // The effect's own time at map time `time`: its TimeToProgress range laid
    // over the mapped range, or the map time when that range is empty.
    long long TimeAt(long long time) const {
        const Proc::TimeToProgress& mapping = effect->GetTimeToProgress();
        if (mapping.GetStart() == mapping.GetEnd())
            return time;
        const long double scale = static_cast<long double>(mapping.GetEnd() - mapping.GetStart()) / (end - start);
        return mapping.GetStart() + std::llround(static_cast<long double>(time - start) * scale);
    }
};

// What a smart map of one kind shares with the other: the layers and their
// order, the effects, the handles, the duration, the position and seeks, the
// lock. T names the kind: Map (the interface), Stream, Handle, Effect,
// Layers (its IEffectLayers), Data, Cursor (a layer's read state) and
// Prime(stream, cursor, position, end, time), which reads a layer's stream,
// placed at `position` and ending at `end`, just sought to map time `time`,
// into its cursor as a read at `time` would. The kind reads through readAt()
// and the helpers, always under the mutex.
//
// Reads preroll the layers that start within PREROLL of the position: their
// streams are sought and primed on a thread of their own, and the read that
// reaches the layer takes them over. An edit or a seek in between makes the
// map wait for such a stream and seek it anew; until its preroll ends, a
// layer keeps its last duration unless the reads need it.
template <class T>
class SmartMapCore : public Proc::StreamBase<typename T::Map> {
public:
    using Stream = typename T::Stream;
    using Data = typename T::Data;
    using Layer = MapLayer<Stream, typename T::Cursor>;
    using Effect = MapEffect<typename T::Effect, typename T::Layers>;

    // How far ahead of the position layers are prerolled, in microseconds.
    static constexpr long long PREROLL = 1000000;

    ~SmartMapCore() override;

    boost::intrusive_ptr<typename T::Handle> AddStream(const boost::intrusive_ptr<Stream>& stream) override;
    boost::intrusive_ptr<Proc::IMappedEffect> AddEffect(const boost::intrusive_ptr<typename T::Effect>& effect,
                                                        long long start, long long end) override;
    void Lock() override { mutex_.lock(); }
    void Unlock() override { mutex_.unlock(); }

    long long GetDuration() const override;
    long long GetPosition() override;
    void RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) override;
    void DoSeek() override;
    bool GetSeekResult() override;
    void ReleaseInternalData() override;
    Core::Property GetStatistic() const override;
    boost::intrusive_ptr<Data> Read() override;

    // The handles' operations; each takes the mutex.
    void Unmap(const Layer* layer);
    void Unmap(const Effect* effect);
    void Place(Layer* layer, long long position);
    void Order(Layer* layer, int z);
    long long PositionOf(const Layer* layer) const;
    int OrderOf(const Layer* layer) const;

protected:
    using Guard = std::lock_guard<std::recursive_mutex>;

    SmartMapCore() = default;

    // The data from map time `time` on, which lies before the map's end.
    virtual boost::intrusive_ptr<Data> readAt(long long time) = 0;
    // The content changed: the next read starts every layer anew.
    void edited() {
        reseek_ = true;
        ++edits_;
    }

    // The bottom layer, or null; its stream is free to use.
    const Layer* bottom() const {
        const Layer* layer = layers_.Bottom();
        if (layer)
            layer->preroll.Join();
        return layer;
    }

    // The helpers below work in the kind's units of map time: `units` maps
    // microseconds to them (identity for video, samples for audio), and a
    // layer or effect covers [units(start), units(end)).

    // The layers active at `at`, bottom to top, into `active`; the others
    // are left to be placed anew when they become active.
    template <class U>
    void gatherActive(long long at, U units, std::vector<Layer*>& active);
    // The first mapped effect covering `at`, or null.
    template <class U>
    const Effect* effectAt(long long at, U units) const;
    // The first start or end of a layer or effect after `at`, or the end.
    template <class U>
    long long nextEdge(long long at, U units) const;
    // The last start or end of a layer or effect at or before `at`, or 0.
    template <class U>
    long long previousEdge(long long at, U units) const;
    // This read is the first after a seek: it may start before the map's
    // position, at the start of what covers it.
    bool justSought() const { return justSought_; }
    // Seeks the layer's stream to map time `time`; its seek result.
    bool enter(Layer& layer, long long time);

    // Guards the layers, effects, position and every call into the layers.
    mutable std::recursive_mutex mutex_;

private:
    // Layer durations are asked as ISmartMap tells: each read, seek and
    // GetDuration is a round that asks a layer's stream at most once.

    // Asks the layer's stream for its duration; whether it changed.
    bool ask(Layer& layer) const;
    // Asks the layers the map's end rests on: those without a duration and
    // the one ending last, then the next while that one shrinks.
    void askEnd() const;
    // The layers active at `at`, bottom to top, into `active`, their
    // durations asked.
    template <class U>
    void activeAt(long long at, U units, std::vector<Layer*>& active);
    // Starts the layers anew after an edit.
    void refresh();
    // Prerolls the layers that start after `time` and within PREROLL of it,
    // unless their preroll still holds.
    void prerollFrom(long long time);
    // The layer's preroll's seek result when it sought the stream for a read
    // at `time` and nothing was edited since; otherwise it is dropped.
    std::optional<bool> takeOver(Layer& layer, long long time);
    // Waits for the layer's preroll and forgets it and what it read.
    void drop(Layer& layer);
    // The layer is no longer read: its stream lets go of what it holds (its
    // frames, its decoder), to be sought anew when the layer is entered again.
    void release(Layer& layer);
    // Releases the layers left by the last refresh that are not in `active`.
    void releaseLeft(const std::vector<Layer*>& active);

    mutable MapLayers<Layer> layers_;
    mutable unsigned long long round_ = 0;
    // Reused by askEnd().
    mutable std::vector<Layer*> unknown_;
    // The layers entered in the present run of reads, and those entered in
    // the run before the last refresh, until they are entered again or released.
    std::vector<Layer*> entered_;
    std::vector<Layer*> left_;
    // Reused by DoSeek() and prerollFrom().
    std::vector<Layer*> seeking_;
    std::vector<Layer*> ahead_;
    // In the order of mapping: the first covering a time wins.
    std::vector<std::unique_ptr<Effect>> effects_;
    long long position_ = 0;
    long long seekTo_ = 0;
    bool seekResult_ = true;
    bool reseek_ = false;
    bool justSought_ = false;
    // Counts the edits, to tell a preroll begun before one.
    unsigned long long edits_ = 0;
};

// The handle of a layer of map C (a SmartMapCore); M is the handle interface.
template <class C, class M>
class MappedStream final : public M {
public:
    MappedStream(boost::intrusive_ptr<C> map, typename C::Layer* layer) : map_(std::move(map)), layer_(layer) {}
    ~MappedStream() override { map_->Unmap(layer_); }

    void SetPosition(long long time) override { map_->Place(layer_, time); }
    long long GetPosition() const override { return map_->PositionOf(layer_); }
    void SetZOrder(int z) override { map_->Order(layer_, z); }
    int GetZOrder() const override { return map_->OrderOf(layer_); }

private:
    const boost::intrusive_ptr<C> map_;
    typename C::Layer* const layer_;
};

// The handle of an effect of map C.
template <class C>
class MappedEffect final : public Proc::IMappedEffect {
public:
    MappedEffect(boost::intrusive_ptr<C> map, const typename C::Effect* effect)
        : map_(std::move(map)), effect_(effect) {}
    ~MappedEffect() override { map_->Unmap(effect_); }

private:
    const boost::intrusive_ptr<C> map_;
    const typename C::Effect* const effect_;
};

template <class T>
SmartMapCore<T>::~SmartMapCore() {
    layers_.ForEach([](Layer& layer) { layer.preroll.Join(); });
}

template <class T>
auto SmartMapCore<T>::AddStream(const boost::intrusive_ptr<Stream>& stream)
    -> boost::intrusive_ptr<typename T::Handle> {
    if (!stream)
        return nullptr;
    Guard guard(mutex_);
    Layer* added = layers_.Add();
    added->stream = stream;
    layers_.Resize(*added, std::max(0LL, stream->GetDuration()));
    edited();
    return new MappedStream<SmartMapCore, typename T::Handle>(this, added);
}

template <class T>
boost::intrusive_ptr<Proc::IMappedEffect> SmartMapCore<T>::AddEffect(
    const boost::intrusive_ptr<typename T::Effect>& effect, long long start, long long end) {
    if (!effect || end <= start)
        return nullptr;
    Guard guard(mutex_);
    auto mapped = std::make_unique<Effect>();
    mapped->effect = effect;
    mapped->layers = dynamic_cast<typename T::Layers*>(effect.get());
    mapped->start = start;
    mapped->end = end;
    const Effect* added = mapped.get();
    effects_.push_back(std::move(mapped));
    edited();
    return new MappedEffect<SmartMapCore>(this, added);
}

template <class T>
void SmartMapCore<T>::Unmap(const Layer* layer) {
    Guard guard(mutex_);
    // The stream goes at once, letting go what its reads held (its decoder
    // may outlive the map); the layer itself with the next use of the layers.
    Layer& gone = const_cast<Layer&>(*layer);
    const auto leftAt = std::find(left_.begin(), left_.end(), &gone);
    if (gone.entered || gone.preroll.task.valid() || leftAt != left_.end())
        release(gone);
    if (gone.entered) {
        entered_.erase(std::find(entered_.begin(), entered_.end(), &gone));
        gone.entered = false;
    }
    left_.erase(std::remove(left_.begin(), left_.end(), &gone), left_.end());
    gone.stream.reset();
    gone.cursor.Reset();
    layers_.Remove(gone);
    edited();
}

template <class T>
void SmartMapCore<T>::Unmap(const Effect* effect) {
    Guard guard(mutex_);
    effects_.erase(std::find_if(effects_.begin(), effects_.end(), [&](const auto& e) { return e.get() == effect; }));
    edited();
}

template <class T>
void SmartMapCore<T>::Place(Layer* layer, long long position) {
    Guard guard(mutex_);
    layers_.Place(*layer, position);
    edited();
}

template <class T>
void SmartMapCore<T>::Order(Layer* layer, int z) {
    Guard guard(mutex_);
    layers_.Order(*layer, z);
    edited();
}

template <class T>
long long SmartMapCore<T>::PositionOf(const Layer* layer) const {
    Guard guard(mutex_);
    return layer->position;
}

template <class T>
int SmartMapCore<T>::OrderOf(const Layer* layer) const {
    Guard guard(mutex_);
    return layer->z;
}

template <class T>
bool SmartMapCore<T>::ask(Layer& layer) const {
    layer.preroll.Join();
    layer.asked = round_;
    const long long duration = std::max(0LL, layer.stream->GetDuration());
    if (duration == layer.duration)
        return false;
    layers_.Resize(layer, duration);
    return true;
}

template <class T>
void SmartMapCore<T>::askEnd() const {
    // Asking may move a layer out of the list.
    unknown_ = layers_.Unknown();
    for (Layer* layer : unknown_)
        if (!layer->preroll.Busy())
            ask(*layer);
    for (;;) {
        Layer* last = layers_.LastEnding();
        if (!last || last->asked == round_ || last->preroll.Busy() || !ask(*last))
            break;
    }
}

template <class T>
template <class U>
void SmartMapCore<T>::activeAt(long long at, U units, std::vector<Layer*>& active) {
    // A layer whose duration changed may start or stop covering `at`.
    bool changed = true;
    while (changed) {
        changed = false;
        layers_.Covering(at, units, active);
        for (Layer* layer : active)
            if (layer->asked != round_)
                changed = ask(*layer) || changed;
    }
    std::sort(active.begin(), active.end(), LayerOrder());
}

template <class T>
void SmartMapCore<T>::refresh() {
    ++round_;
    askEnd();
    if (reseek_) {
        for (Layer* layer : entered_) {
            layer->entered = false;
            layer->cursor.Reset();
            if (std::find(left_.begin(), left_.end(), layer) == left_.end())
                left_.push_back(layer);
        }
        entered_.clear();
        reseek_ = false;
    }
}

template <class T>
long long SmartMapCore<T>::GetDuration() const {
    Guard guard(mutex_);
    ++round_;
    askEnd();
    return layers_.End();
}

template <class T>
long long SmartMapCore<T>::GetPosition() {
    Guard guard(mutex_);
    return position_;
}

template <class T>
void SmartMapCore<T>::RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream>) {
    Guard guard(mutex_);
    seekTo_ = time;
}

template <class T>
void SmartMapCore<T>::DoSeek() {
    Guard guard(mutex_);
    edited();
    refresh();
    position_ = std::max(0LL, seekTo_);
    justSought_ = true;
    seekResult_ = true;
    activeAt(position_, [](long long time) { return time; }, seeking_);
    for (Layer* layer : seeking_)
        seekResult_ = enter(*layer, position_) && seekResult_;
    releaseLeft(seeking_);
}

template <class T>
bool SmartMapCore<T>::GetSeekResult() {
    Guard guard(mutex_);
    return seekResult_;
}

template <class T>
void SmartMapCore<T>::ReleaseInternalData() {
    Guard guard(mutex_);
    layers_.ForEach([this](Layer& layer) {
        drop(layer);
        layer.stream->ReleaseInternalData();
    });
    left_.clear();
    position_ = 0;
    edited();
}

template <class T>
Core::Property SmartMapCore<T>::GetStatistic() const {
    Guard guard(mutex_);
    Core::Property statistic("Statistic");
    statistic["Layers"].SetInt64(static_cast<long long>(layers_.Count()));
    statistic["Effects"].SetInt64(static_cast<long long>(effects_.size()));
    return statistic;
}

template <class T>
auto SmartMapCore<T>::Read() -> boost::intrusive_ptr<Data> {
    Guard guard(mutex_);
    if (this->IsTerminated())
        return nullptr;
    refresh();
    if (position_ >= layers_.End())
        return nullptr;
    boost::intrusive_ptr<Data> data = readAt(position_);
    justSought_ = false;
    if (data)
        position_ = data->GetTime() + data->GetDuration();
    prerollFrom(position_);
    return data;
}

template <class T>
void SmartMapCore<T>::prerollFrom(long long time) {
    layers_.Starting(time, time + PREROLL, [](long long at) { return at; }, ahead_);
    for (Layer* layer : ahead_) {
        LayerPreroll& preroll = layer->preroll;
        if (layer->entered)
            continue;
        if (preroll.task.valid()) {
            if (preroll.edits == edits_ || preroll.Busy())
                continue;
            drop(*layer);
        }
        layer->cursor.Reset();
        preroll.at = layer->position;
        preroll.edits = edits_;
        preroll.task = std::async(std::launch::async, [stream = layer->stream, cursor = &layer->cursor,
                                                       position = layer->position, end = layer->End()] {
            stream->RequestSeek(0, nullptr);
            stream->DoSeek();
            const bool sought = stream->GetSeekResult();
            T::Prime(*stream, *cursor, position, end, position);
            return sought;
        });
    }
}

template <class T>
std::optional<bool> SmartMapCore<T>::takeOver(Layer& layer, long long time) {
    LayerPreroll& preroll = layer.preroll;
    if (!preroll.task.valid())
        return std::nullopt;
    if (preroll.edits != edits_ || time < preroll.at) {
        drop(layer);
        return std::nullopt;
    }
    return preroll.task.get();
}

template <class T>
void SmartMapCore<T>::drop(Layer& layer) {
    LayerPreroll& preroll = layer.preroll;
    if (!preroll.task.valid())
        return;
    try {
        preroll.task.get();
    } catch (...) {
        // Of no account: the stream is sought anew, which reports its own failure.
        LOG(WARNING) << "A dropped layer preroll failed: " << boost::current_exception_diagnostic_information();
    }
    layer.cursor.Reset();
}

template <class T>
void SmartMapCore<T>::release(Layer& layer) {
    drop(layer);
    layer.cursor.Reset();
    try {
        layer.stream->ReleaseInternalData();
    } catch (...) {
        // Of no account: the stream keeps its data and is sought anew on entry.
        VLOG(1) << "A layer's stream kept its data: " << boost::current_exception_diagnostic_information();
    }
}

template <class T>
void SmartMapCore<T>::releaseLeft(const std::vector<Layer*>& active) {
    for (Layer* layer : left_)
        if (!layer->entered && std::find(active.begin(), active.end(), layer) == active.end())
            release(*layer);
    left_.clear();
}

template <class T>
template <class U>
void SmartMapCore<T>::gatherActive(long long at, U units, std::vector<Layer*>& active) {
    activeAt(at, units, active);
    entered_.erase(std::remove_if(entered_.begin(), entered_.end(),
                                  [&](Layer* layer) {
                                      if (layer->duration > 0 && units(layer->position) <= at &&
                                          at < units(layer->End()))
                                          return false;
                                      layer->entered = false;
                                      release(*layer);
                                      return true;
                                  }),
                   entered_.end());
    releaseLeft(active);
}

template <class T>
template <class U>
auto SmartMapCore<T>::effectAt(long long at, U units) const -> const Effect* {
    for (const auto& effect : effects_)
        if (units(effect->start) <= at && at < units(effect->end))
            return effect.get();
    return nullptr;
}

template <class T>
template <class U>
long long SmartMapCore<T>::nextEdge(long long at, U units) const {
    long long next = layers_.NextEdge(at, units, units(layers_.End()));
    for (const auto& effect : effects_)
        for (const long long edge : {units(effect->start), units(effect->end)})
            if (edge > at && edge < next)
                next = edge;
    return next;
}

template <class T>
template <class U>
long long SmartMapCore<T>::previousEdge(long long at, U units) const {
    long long previous = layers_.PreviousEdge(at, units, 0);
    for (const auto& effect : effects_)
        for (const long long edge : {units(effect->start), units(effect->end)})
            if (edge <= at && edge > previous)
                previous = edge;
    return previous;
}

template <class T>
bool SmartMapCore<T>::enter(Layer& layer, long long time) {
    if (!layer.entered) {
        layer.entered = true;
        entered_.push_back(&layer);
    }
    if (const std::optional<bool> sought = takeOver(layer, time))
        return *sought;
    layer.cursor.Reset();
    layer.stream->RequestSeek(time - layer.position, nullptr);
    layer.stream->DoSeek();
    return layer.stream->GetSeekResult();
}

}  // namespace Korvel::FF
