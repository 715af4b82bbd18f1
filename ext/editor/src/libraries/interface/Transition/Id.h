#pragma once

#include <string>

// Type identifiers of the transition kinds.
namespace Transition::Id {

extern const std::string Unknown;
extern const std::string Crossfade;
extern const std::string AudioCrossfade;

}  // namespace Transition::Id
