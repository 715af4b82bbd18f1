#pragma once

#include <basekit/IRefCountable.h>

namespace Korvel::Proc {

// One unit of stream data (a video frame, a block of audio), shared by
// reference. Times are microseconds from the start of the stream.
class IData : public Korvel::IRefCountable {
public:
    virtual long long GetTime() const = 0;
    virtual void SetTime(long long time) = 0;
    virtual long long GetDuration() const = 0;
    virtual void SetDuration(long long duration) = 0;

protected:
    ~IData() override = default;
};

}  // namespace Korvel::Proc
