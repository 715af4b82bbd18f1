#include "interface/Effect/FrameHighlight.h"

#include "interface/Serialize/Walkers.h"

#include <QtGui/QTransform>

namespace Effect {

using Serialize::Name;

template <class Archive>
void FrameHighlight::InteractionWithArchive(Archive& archive) {
    archive & shape & Name{"transform"} & transform & Name{"outline"} & outline;
}

SERIALIZE_DEFINE(FrameHighlight, "Effect::FrameHighlight")

FrameHighlight::FrameHighlight() {
    transform.m11 = 0.5;
    transform.m22 = 0.5;
}

bool FrameHighlight::operator==(const FrameHighlight& other) const {
    if (this == &other)
        return true;
    return shape == other.shape && transform.toQTransform() == other.transform.toQTransform() &&
           outline == other.outline;
}

}  // namespace Effect
