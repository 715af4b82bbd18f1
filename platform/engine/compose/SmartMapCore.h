#pragma once

#include <engine/StreamBase.h>
#include <engine/compose/IEffectLayers.h>
#include <engine/compose/IMappedEffect.h>
#include <engine/core/Property.h>
#include <engine/effects/TimeToProgress.h>

#include <boost/intrusive_ptr.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

namespace Korvel::FF {

// A layer of a smart map: a stream placed at a time with a z-order, and the
// read state C of the map's kind (C::Reset() forgets it).
template <class I, class C>
struct MapLayer {
    boost::intrusive_ptr<I> stream;
    long long position = 0;
    int z = 0;
    unsigned long long serial = 0;
    // The stream's duration at the last read, 0 when unknown.
    long long duration = 0;
    // The stream has been placed for the map's present run of reads.
    bool entered = false;
    // Taken off the map; dropped from the lists before their next use.
    bool removed = false;
    C cursor;

    long long End() const { return position + duration; }
    bool ActiveAt(long long time) const { return position <= time && time < End(); }
};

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
// Layers (its IEffectLayers), Data and Cursor (a layer's read state). The
// kind reads through readAt() and the helpers, always under the mutex.
template <class T>
class SmartMapCore : public Proc::StreamBase<typename T::Map> {
public:
    using Stream = typename T::Stream;
    using Data = typename T::Data;
    using Layer = MapLayer<Stream, typename T::Cursor>;
    using Effect = MapEffect<typename T::Effect, typename T::Layers>;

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
    void edited() { reseek_ = true; }

    // The layers bottom to top.
    const std::vector<Layer*>& ordered() const { return current(); }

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
    // Calls `consider` with every start and end of a layer or effect.
    template <class F>
    void forEachEdge(F consider) const;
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
    // Durations and order from the layers' streams; starts the layers anew
    // after an edit.
    void refresh();
    // The layers bottom to top, after dropping those taken off and sorting
    // what edits left unsorted: a rebuild that maps many layers sorts once.
    const std::vector<Layer*>& current() const;
    void sort() const;

    mutable std::vector<std::unique_ptr<Layer>> layers_;
    mutable std::vector<Layer*> ordered_;
    mutable bool unsorted_ = false;
    mutable bool removals_ = false;
    // In the order of mapping: the first covering a time wins.
    std::vector<std::unique_ptr<Effect>> effects_;
    unsigned long long serial_ = 0;
    long long duration_ = 0;
    long long position_ = 0;
    long long seekTo_ = 0;
    bool seekResult_ = true;
    bool reseek_ = false;
    bool justSought_ = false;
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
auto SmartMapCore<T>::AddStream(const boost::intrusive_ptr<Stream>& stream)
    -> boost::intrusive_ptr<typename T::Handle> {
    if (!stream)
        return nullptr;
    Guard guard(mutex_);
    auto layer = std::make_unique<Layer>();
    layer->stream = stream;
    layer->serial = serial_++;
    layer->duration = std::max(0LL, stream->GetDuration());
    Layer* added = layer.get();
    layers_.push_back(std::move(layer));
    ordered_.push_back(added);
    unsorted_ = true;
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
    // The stream goes at once; the layer itself with the next use of the lists.
    Layer* gone = const_cast<Layer*>(layer);
    gone->removed = true;
    gone->stream.reset();
    gone->cursor.Reset();
    removals_ = true;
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
    layer->position = position;
    unsorted_ = true;
    edited();
}

template <class T>
void SmartMapCore<T>::Order(Layer* layer, int z) {
    Guard guard(mutex_);
    layer->z = z;
    unsorted_ = true;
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
void SmartMapCore<T>::sort() const {
    std::sort(ordered_.begin(), ordered_.end(), [](const Layer* a, const Layer* b) {
        return std::make_tuple(a->z, a->position, a->End(), a->serial) <
               std::make_tuple(b->z, b->position, b->End(), b->serial);
    });
    unsorted_ = false;
}

template <class T>
auto SmartMapCore<T>::current() const -> const std::vector<Layer*>& {
    if (removals_) {
        ordered_.erase(std::remove_if(ordered_.begin(), ordered_.end(), [](const Layer* l) { return l->removed; }),
                       ordered_.end());
        layers_.erase(
            std::remove_if(layers_.begin(), layers_.end(), [](const auto& l) { return l->removed; }),
            layers_.end());
        removals_ = false;
    }
    if (unsorted_)
        sort();
    return ordered_;
}

template <class T>
void SmartMapCore<T>::refresh() {
    bool changed = false;
    duration_ = 0;
    for (Layer* layer : current()) {
        const long long duration = std::max(0LL, layer->stream->GetDuration());
        changed |= duration != layer->duration;
        layer->duration = duration;
        if (duration > 0)
            duration_ = std::max(duration_, layer->End());
    }
    if (changed)
        sort();
    if (reseek_) {
        for (Layer* layer : current()) {
            layer->entered = false;
            layer->cursor.Reset();
        }
        reseek_ = false;
    }
}

template <class T>
long long SmartMapCore<T>::GetDuration() const {
    Guard guard(mutex_);
    long long duration = 0;
    for (const Layer* layer : current()) {
        const long long length = layer->stream->GetDuration();
        if (length > 0)
            duration = std::max(duration, layer->position + length);
    }
    return duration;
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
    for (Layer* layer : current())
        if (layer->ActiveAt(position_))
            seekResult_ = enter(*layer, position_) && seekResult_;
}

template <class T>
bool SmartMapCore<T>::GetSeekResult() {
    Guard guard(mutex_);
    return seekResult_;
}

template <class T>
void SmartMapCore<T>::ReleaseInternalData() {
    Guard guard(mutex_);
    for (Layer* layer : current())
        layer->stream->ReleaseInternalData();
    position_ = 0;
    edited();
}

template <class T>
Core::Property SmartMapCore<T>::GetStatistic() const {
    Guard guard(mutex_);
    Core::Property statistic("Statistic");
    statistic["Layers"].SetInt64(static_cast<long long>(current().size()));
    statistic["Effects"].SetInt64(static_cast<long long>(effects_.size()));
    return statistic;
}

template <class T>
auto SmartMapCore<T>::Read() -> boost::intrusive_ptr<Data> {
    Guard guard(mutex_);
    if (this->IsTerminated())
        return nullptr;
    refresh();
    if (position_ >= duration_)
        return nullptr;
    boost::intrusive_ptr<Data> data = readAt(position_);
    justSought_ = false;
    if (data)
        position_ = data->GetTime() + data->GetDuration();
    return data;
}

template <class T>
template <class U>
void SmartMapCore<T>::gatherActive(long long at, U units, std::vector<Layer*>& active) {
    active.clear();
    for (Layer* layer : current()) {
        if (layer->duration > 0 && units(layer->position) <= at && at < units(layer->End())) {
            active.push_back(layer);
        } else if (layer->entered) {
            layer->entered = false;
            layer->cursor.Reset();
        }
    }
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
template <class F>
void SmartMapCore<T>::forEachEdge(F consider) const {
    for (const Layer* layer : current()) {
        if (layer->duration <= 0)
            continue;
        consider(layer->position);
        consider(layer->End());
    }
    for (const auto& effect : effects_) {
        consider(effect->start);
        consider(effect->end);
    }
}

template <class T>
template <class U>
long long SmartMapCore<T>::nextEdge(long long at, U units) const {
    long long next = units(duration_);
    forEachEdge([&](long long edge) {
        edge = units(edge);
        if (edge > at && edge < next)
            next = edge;
    });
    return next;
}

template <class T>
template <class U>
long long SmartMapCore<T>::previousEdge(long long at, U units) const {
    long long previous = 0;
    forEachEdge([&](long long edge) {
        edge = units(edge);
        if (edge <= at && edge > previous)
            previous = edge;
    });
    return previous;
}

template <class T>
bool SmartMapCore<T>::enter(Layer& layer, long long time) {
    layer.cursor.Reset();
    layer.entered = true;
    layer.stream->RequestSeek(time - layer.position, nullptr);
    layer.stream->DoSeek();
    return layer.stream->GetSeekResult();
}

}  // namespace Korvel::FF
