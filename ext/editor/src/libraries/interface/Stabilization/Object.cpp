#include "interface/Stabilization/Object.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Types/String.h"

#include <tuple>

namespace Stabilization {

using Serialize::Name;

template <class Archive>
void Object::InteractionWithArchive(Archive& archive) {
    archive & Name{"shakiness"} & shakiness & Name{"accuracy"} & accuracy & Name{"stepsize"} & stepsize;
    archive & Name{"smoothing"} & smoothing & Name{"optzoom"} & optzoom;
    archive & Name{"originalVideoStreamIndex"} & originalVideoStreamIndex & Name{"originalAudioStreamIndex"} &
        originalAudioStreamIndex;
    archive & Name{"pathOriginal"} & pathOriginal & Name{"pathStabilized"} & pathStabilized;
    archive & Name{"sourcePositionOriginal"} & sourcePositionOriginal & Name{"sourceDurationOriginal"} &
        sourceDurationOriginal;
}

SERIALIZE_DEFINE(Object, "Stabilization::Object")

namespace {

bool samePath(const Types::String* a, const Types::String* b) {
    if (!a || !b)
        return a == b;
    return *a == *b;
}

}  // namespace

bool Object::operator==(const Object& o) const {
    return std::tie(shakiness, accuracy, stepsize, smoothing, optzoom, originalVideoStreamIndex,
                    originalAudioStreamIndex, sourcePositionOriginal, sourceDurationOriginal) ==
               std::tie(o.shakiness, o.accuracy, o.stepsize, o.smoothing, o.optzoom, o.originalVideoStreamIndex,
                        o.originalAudioStreamIndex, o.sourcePositionOriginal, o.sourceDurationOriginal) &&
           samePath(pathOriginal, o.pathOriginal) && samePath(pathStabilized, o.pathStabilized);
}

}  // namespace Stabilization
