#include "interface/Transition/Id.h"

namespace Transition::Id {

const std::string Unknown = "a549f16a-3002-48ef-864c-5927572855f6";
const std::string Crossfade = "171d91b7-88b4-47d2-a151-72a7e3b4fc52";
const std::string AudioCrossfade = "1808c972-d33f-484b-9a88-df088faf3be4";

}  // namespace Transition::Id
