#pragma once

#include <basekit/IRefCountable.h>

namespace Korvel::Tracking {

// A tracker that the application tracker factory keeps for the process.
class IApplicationTrackerWrapper : public Korvel::IRefCountable {
protected:
    ~IApplicationTrackerWrapper() override = default;
};

}  // namespace Korvel::Tracking
