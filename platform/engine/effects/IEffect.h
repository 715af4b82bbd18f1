#pragma once

#include <basekit/IRefCountable.h>
#include <engine/effects/TimeToProgress.h>

namespace Korvel::Proc {

class Settings;

// An effect that an effect-host filter runs over the frames of a stream, or
// that a caller runs over single frames. Used by one thread at a time.
class IEffect : public Korvel::IRefCountable {
public:
    // Keeps its own copy of the settings. Throws FilterException for
    // settings of a class the effect does not take.
    virtual void SetSettings(const Settings& settings) = 0;
    // Keeps its own copy of the mapping from frame time to progress.
    virtual void SetTimeToProgress(const TimeToProgress& mapping) = 0;
    // The mapping last set; a smart map rescales its time range onto the
    // mapped range. Without one: an empty range, progress 1.
    virtual const TimeToProgress& GetTimeToProgress() const {
        static const TimeToProgress none;
        return none;
    }

protected:
    ~IEffect() override = default;
};

}  // namespace Korvel::Proc
