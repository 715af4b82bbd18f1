#include "engine/IStreamVideo.h"

namespace Korvel::Proc {

IStreamVideo::~IStreamVideo() = default;

}  // namespace Korvel::Proc
