#include "engine/IStreamAudio.h"

namespace Korvel::Proc {

IStreamAudio::~IStreamAudio() = default;

}  // namespace Korvel::Proc
