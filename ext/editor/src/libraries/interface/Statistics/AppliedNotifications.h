#pragma once

#include <interface/Effect/AudioEqualizer.h>
#include <interface/Effect/ChromaKey.h>
#include <interface/Effect/MaskConceal.h>
#include <interface/Effect/MaskHighlight.h>
#include <interface/Statistics/Messages.h>

// What the editors report as applied: an equalizer preset, and the chroma
// key and mask tools' effects. Made once, in AppliedNotifications.cpp.
namespace Statistics {

extern template class AppliedNotification<Effect::AudioEqualizer::Preset>;
extern template class AppliedNotification<Effect::ChromaKey>;
extern template class AppliedNotification<Effect::MaskHighlight>;
extern template class AppliedNotification<Effect::MaskConceal>;

}  // namespace Statistics
