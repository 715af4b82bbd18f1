#pragma once

#include <map>
#include <string>

namespace Korvel::Tracking {

// Completes the parameters of the events it is registered for.
class IDataFiller {
public:
    // Adds or overwrites entries.
    virtual void appendParams(std::map<std::string, std::string>& parameters) = 0;
    virtual ~IDataFiller() = default;
};

}  // namespace Korvel::Tracking
