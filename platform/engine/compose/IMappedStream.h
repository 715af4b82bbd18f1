#pragma once

#include <basekit/IRefCountable.h>

namespace Korvel::Proc {

// The handle of a stream placed on a smart map. It keeps its map alive;
// releasing its last reference takes the stream off the map. A stream starts
// at map time 0 with z-order 0.
class IMappedStream : public Korvel::IRefCountable {
public:
    // The map time (microseconds) where the stream's time 0 lies.
    virtual void SetPosition(long long time) = 0;
    virtual long long GetPosition() const = 0;
    // Higher z-orders lie over lower ones.
    virtual void SetZOrder(int z) = 0;
    virtual int GetZOrder() const = 0;

protected:
    ~IMappedStream() override = default;
};

class IMappedStreamVideo : public IMappedStream {
protected:
    ~IMappedStreamVideo() override = default;
};

class IMappedStreamAudio : public IMappedStream {
protected:
    ~IMappedStreamAudio() override = default;
};

}  // namespace Korvel::Proc
