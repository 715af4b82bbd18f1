#include "interface/Envelope/PanAndZoom.h"

#include "interface/Animation/Item.h"
#include "interface/Transformation/Object.h"

#include <QtGui/QTransform>

#include <cstdlib>

namespace PanAndZoom {

namespace {

// The enlargement, in single precision as the wizards have always drawn it.
constexpr float kZoom = 1.1f;
// The largest shift; single precision holds it exactly.
constexpr float kShift = 0.04500001668930054f;

// -kShift, 0 or +kShift.
double randomShift() {
    const float shift = static_cast<float>(std::rand() % 3 - 1) * kShift;
    return shift;
}

}  // namespace

std::unique_ptr<Envelope::Transformation> genSmoothZoom(float from, float to) {
    Transformation::Object start;
    Transformation::Object end;
    Transformation::Object& zoomed = (std::rand() & 3) != 0 ? start : end;

    QTransform matrix = zoomed.matrix.toQTransform();
    matrix.scale(kZoom, kZoom);
    const double dx = randomShift();
    const double dy = randomShift();
    zoomed.matrix = Types::Transform::fromQTransform(matrix * QTransform::fromTranslate(dx, dy));

    auto envelope = std::make_unique<Envelope::Transformation>();
    Envelope::Transformation::Key key;
    key.step = from;
    key.value = start;
    envelope->addKeyValue(key);
    key.step = to;
    key.value = end;
    envelope->addKeyValue(key);
    return envelope;
}

}  // namespace PanAndZoom
