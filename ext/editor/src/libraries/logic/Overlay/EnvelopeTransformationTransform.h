#pragma once

#include <interface/Envelope/Transformation.h>

#include <QtCore/QRectF>
#include <QtWidgets/QGraphicsTransform>

#include <memory>

class QTimeLine;

// Moves, scales and turns the item it is given to after a clip's
// transformation envelope, read at the source position of the scene clock's
// time; outside the clip's range, and without keys, it changes nothing. The
// envelope's matrices are in the uniform coordinates of the scene rectangle.
class EnvelopeTransformationTransform : public QGraphicsTransform {
public:
    EnvelopeTransformationTransform(const QTimeLine* timeline, int from, int to, int sourcePosition,
                                    int sourceDuration, const QRectF& sceneRect, QObject* parent);
    ~EnvelopeTransformationTransform() override;

    // Keeps a copy; null means an envelope without keys.
    void setEnvelope(const Envelope::Transformation* envelope);

    void applyTo(QMatrix4x4* matrix) const override;

private:
    std::unique_ptr<Envelope::Transformation> envelope_;
    const QTimeLine* timeline_;
    int from_;
    int to_;
    int sourcePosition_;
    int sourceDuration_;
    QRectF sceneRect_;
};
