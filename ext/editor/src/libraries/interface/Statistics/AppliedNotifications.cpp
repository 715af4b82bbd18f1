#include "interface/Statistics/AppliedNotifications.h"

namespace Statistics {

template class AppliedNotification<Effect::AudioEqualizer::Preset>;
template class AppliedNotification<Effect::ChromaKey>;
template class AppliedNotification<Effect::MaskHighlight>;
template class AppliedNotification<Effect::MaskConceal>;

}  // namespace Statistics
