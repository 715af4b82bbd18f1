#pragma once

#include <interface/Envelope/Transformation.h>

#include <memory>

namespace PanAndZoom {

// A random gentle zoom for a clip shown from step `from` to step `to`: two
// keys, one the identity and the other enlarged by 1.1 and shifted by up to
// 4.5 % on each axis; three times in four the clip starts enlarged. Draws
// three numbers from rand(), on the GUI thread.
std::unique_ptr<Envelope::Transformation> genSmoothZoom(float from, float to);

}  // namespace PanAndZoom
