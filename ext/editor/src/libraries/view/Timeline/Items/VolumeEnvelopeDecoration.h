#pragma once

#include "view/Timeline/Items/EnvelopeDecoration.h"

#include <interface/Animation/Item.h>
#include <interface/Animation/ValueTypeInterpolator.h>
#include <interface/Envelope/Volume.h>

// The volume envelope of the edited audio clip: a polyline whose height is
// the volume (the bottom of the clip's painted area is 0, the top 100 %),
// with end keys at the start and the end of the source that move only up
// and down, inner keys that move in time and volume, and segments that
// move up and down as a whole. The volume shows in percent while dragging.
class TimelineScene::VolumeEnvelopeDecoration : public TimelineScene::EnvelopeDecoration<Envelope::Volume> {
public:
    VolumeEnvelopeDecoration();
    ~VolumeEnvelopeDecoration() override;

    void updateDecoration() override;

    // A volume in whole percent, "%1%".
    static QString percentText(double volume);

protected:
    qint64 editTimestamp(const QPointF& pos) const override;
    void editStart(const QGraphicsItem* item, const QPointF& pos) override;
    void editProcess(const QPointF& pressPos, const QPointF& pos) override;
    void editFinish(const QPointF& pos) override;
    Envelope::Volume clipEnvelope() const override;
    const Envelope::Volume* clipEnvelopePointer() const override;
    const Envelope::Volume* clipEnvelopePointerOverrided() const override;
    void setClipEnvelope(Envelope::Volume* envelope) override;
    void overrideClipEnvelope(const Envelope::Volume* envelope) override;
    double mapValueFromScenePoint(const QPointF& pos) const override;
    double mapStepFromScenePoint(const QPointF& pos) const override;
    QPointF mapScenePointFromKeyValue(const Key& key) const override;
    void showToolTipAt(const QPointF& pos) const override;
    bool pointAvailable(std::size_t index) const override;
    void editPointByIndex(std::size_t index) override;

private:
    // The target's painted area less half a handle at the top and bottom,
    // in item coordinates: 100 % on its top edge, 0 on its bottom edge.
    QRectF valueBand() const;
    void dragSegment(double pressVolume, double volume);
    void dragInnerKey(const QPointF& pos, double volume);

    bool segmentEdit = false;
    double segmentStartValue = 0;
    double segmentEndValue = 0;
};
