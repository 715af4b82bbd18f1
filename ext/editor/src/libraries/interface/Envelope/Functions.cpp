#include "interface/Envelope/Functions.h"

#include "interface/Animation/Item.h"
#include "interface/Animation/ValueTypeInterpolator.h"
#include "interface/Envelope/TransformationInterpolator.h"
#include "interface/Transformation/Object.h"

#include <engine/Matrix3x3.h>

#include <memory>

namespace Envelope {

namespace {

// The source steps that a clip's range covers: from offset to offset + scale.
struct SourceSpan {
    SourceSpan(long long start, long long duration, long long length)
        // A source without duration has only its first step to show.
        : offset(duration == 0 ? 0.0 : static_cast<double>(start) / static_cast<double>(duration)),
          scale(duration == 0 ? 0.0 : static_cast<double>(length) / static_cast<double>(duration)) {}

    double stepAt(double fraction) const { return fraction * scale + offset; }

    double offset;
    double scale;
};

// Where a position lies in [start, end], 0 at start and 1 at end; a range
// without length is all start.
double fractionOf(long long position, long long start, long long end) {
    const long long length = end - start;
    if (length == 0)
        return 0.0;
    return static_cast<double>(position - start) / static_cast<double>(length);
}

}  // namespace

GainFunction envelopeFunction(long long start, long long duration, long long length, const Volume* envelope) {
    if (!envelope)
        return [](long long, long long, long long) { return 1.0; };
    const SourceSpan span(start, duration, length);
    auto copy = std::make_shared<const Volume>(*envelope);
    return [span, copy](long long position, long long rangeStart, long long rangeEnd) {
        return copy->valueAt(span.stepAt(fractionOf(position, rangeStart, rangeEnd)));
    };
}

GainFunction fadeFunction(long long fadeIn, long long fadeOut) {
    return [fadeIn, fadeOut](long long position, long long start, long long end) {
        double factor = 1.0;
        if (fadeIn > 0 && position - start < fadeIn)
            factor = static_cast<double>(position - start) / static_cast<double>(fadeIn);
        if (fadeOut > 0 && end - position < fadeOut)
            factor = static_cast<double>(end - position) * factor / static_cast<double>(fadeOut);
        return factor;
    };
}

GainFunction combine(const GainFunction& f, const GainFunction& g) {
    return [f, g](long long position, long long start, long long end) {
        const double first = f(position, start, end);
        return first * g(position, start, end);
    };
}

TransformationFunction envelopeFunction(long long start, long long duration, long long length,
                                        const Transformation* envelope) {
    if (!envelope)
        return [](double, Korvel::Proc::Matrix3x3& matrix, double& opacity) {
            matrix = Korvel::Proc::Matrix3x3();
            opacity = 1.0;
        };
    const SourceSpan span(start, duration, length);
    auto copy = std::make_shared<const Transformation>(*envelope);
    return [span, copy](double position, Korvel::Proc::Matrix3x3& matrix, double& opacity) {
        const ::Transformation::Object value = copy->valueAt(span.stepAt(position));
        const Types::Transform& m = value.matrix;
        matrix = Korvel::Proc::Matrix3x3{m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33};
        opacity = value.opacity / 100.0;
    };
}

}  // namespace Envelope
