#pragma once

#include <interface/Envelope/Transformation.h>
#include <interface/Envelope/Volume.h>

#include <boost/function.hpp>

#include <functional>

namespace Korvel::Proc {
struct Matrix3x3;
}

namespace Envelope {

// A gain factor (1.0 leaves the level unchanged) at a position of a clip's
// range [start, end]; the three in one unit chosen by the caller.
using GainFunction = boost::function<double(long long position, long long start, long long end)>;

// The matrix and the opacity (0.0 to 1.0) of a picture at a relative position
// of a clip's range, 0 at its start and 1 at its end.
using TransformationFunction = std::function<void(double position, Korvel::Proc::Matrix3x3&, double& opacity)>;

// The functions built here keep their own copy of the envelope: later edits
// of the model's envelope do not reach them, and they may be called from
// several threads at once.

// The gain along a clip that shows `length` of its source from `start` on,
// of a source lasting `duration` (all in one unit): the envelope read at the
// source position of each instant. Without an envelope, always 1.0.
GainFunction envelopeFunction(long long start, long long duration, long long length, const Volume* envelope);

// Linear fades: rising from 0 over the first fadeIn of the range and falling
// to 0 over its last fadeOut; where the two overlap their factors multiply.
// A length of 0 leaves its side at 1.0.
GainFunction fadeFunction(long long fadeIn, long long fadeOut);

// The product of f and g, evaluated in that order. Calling the result when
// either is empty throws boost::bad_function_call.
GainFunction combine(const GainFunction& f, const GainFunction& g);

// The picture transformation along a clip laid out as for the volume form.
// Without an envelope the identity with opacity 1.0.
TransformationFunction envelopeFunction(long long start, long long duration, long long length,
                                        const Transformation* envelope);

}  // namespace Envelope
