#include <logic/Overlay/EnvelopeTransformationTransform.h>

#include <interface/Animation/Item.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Transformation/Object.h>

#include <scenebase/Transforms.h>

#include <QtCore/QTimeLine>
#include <QtGui/QMatrix4x4>

EnvelopeTransformationTransform::EnvelopeTransformationTransform(const QTimeLine* timeline, int from, int to,
                                                                 int sourcePosition, int sourceDuration,
                                                                 const QRectF& sceneRect, QObject* parent)
    : QGraphicsTransform(parent),
      envelope_(std::make_unique<Envelope::Transformation>()),
      timeline_(timeline),
      from_(from),
      to_(to),
      sourcePosition_(sourcePosition),
      sourceDuration_(sourceDuration),
      sceneRect_(sceneRect) {
    if (timeline_)
        connect(timeline_, &QTimeLine::frameChanged, this, &EnvelopeTransformationTransform::update);
}

EnvelopeTransformationTransform::~EnvelopeTransformationTransform() = default;

void EnvelopeTransformationTransform::setEnvelope(const Envelope::Transformation* envelope) {
    envelope_ = envelope ? std::make_unique<Envelope::Transformation>(*envelope)
                         : std::make_unique<Envelope::Transformation>();
    update();
}

void EnvelopeTransformationTransform::applyTo(QMatrix4x4* matrix) const {
    if (!timeline_ || envelope_->keyValues().empty() || sourceDuration_ <= 0)
        return;
    const int time = timeline_->currentTime();
    if (time < from_ || time > to_)
        return;
    const double step = double(time - from_ + sourcePosition_) / double(sourceDuration_);
    const QTransform uniform = envelope_->valueAt(step).matrix.toQTransform();
    *matrix = *matrix * QMatrix4x4(FromUniform(sceneRect_, uniform));
}
