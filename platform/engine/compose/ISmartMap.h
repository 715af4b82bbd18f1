#pragma once

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {

class IMappedEffect;

// A mixer of layers that is itself a stream I (IStreamVideo or IStreamAudio):
// streams placed at times with z-orders (handles M), effects E over time
// ranges. Shared by the thread that edits it and the threads that read it.
//
// Layer order, bottom to top: z-order ascending, then position, then end
// (position + duration), then the order of adding; the last is topmost.
// At map time t the layers with position <= t < position + duration are
// active. Where no effect is mapped, the map shows the topmost active layer
// only. Where effects are mapped, the first one added makes the output: an
// effect taking layers (IEffectLayers) gets every active layer in layer order,
// any other effect processes what the map would show without it. Where no
// layer is active the map gives transparent video or silence; it ends only
// at its duration, the largest end of its layers (0 when it has none).
//
// A mapped effect's time is rescaled so that its TimeToProgress range spans
// the mapped range: time = start + (t - s) * (end - start) / (e - s).
//
// Edits take effect at the next read, which places every active layer anew
// at the map's position. A layer's stream may change its duration (a map in
// a map): each read, seek and GetDuration asks the streams of the layers
// active at the position, of the layer ending last and of those without a
// duration; another layer keeps its last duration until it is one of them. Lock()/Unlock() take the map's recursive mutex, which
// every read, seek, query and edit holds too; a map over another map locks
// the outer one first.
template <class I, class M, class E>
class ISmartMap : public I {
public:
    // Places `stream` at time 0 with z-order 0; the map holds the stream, the
    // handle holds the map. Null for a null stream.
    virtual boost::intrusive_ptr<M> AddStream(const boost::intrusive_ptr<I>& stream) = 0;
    // Maps `effect` over [start, end) microseconds; the map holds the effect.
    // Null for a null effect or an empty range.
    virtual boost::intrusive_ptr<IMappedEffect> AddEffect(const boost::intrusive_ptr<E>& effect, long long start,
                                                          long long end) = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;

protected:
    ~ISmartMap() override = default;
};

}  // namespace Korvel::Proc
