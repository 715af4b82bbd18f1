#pragma once

#include <engine/audio/AudioRef.h>

#include <vector>

namespace Korvel::Proc {

// Sample algorithms over unsigned 8-bit, signed 16-bit and 32-bit, float and
// double samples, packed or planar. Each throws Korvel::Exception for any
// other sample type, before writing anything. They keep no state.

// Adds the inputs, each scaled by its volume, into `output`; the type comes
// from the first input, the sample count from the output. No inputs: no-op.
void MixAudio(const AudioRef& output, const std::vector<Audio2Mix>& inputs);
// `output` may be `input`.
void VolumizeAudio(const AudioRef& output, const AudioRef& input, double volume);
// Copies the samples, limiting floating-point ones to -1 ... 1.
void ClipAudio(const AudioRef& output, const AudioRef& input);
AudioLevelInfo EstimateLevel(const AudioRef& buffer);

}  // namespace Korvel::Proc
