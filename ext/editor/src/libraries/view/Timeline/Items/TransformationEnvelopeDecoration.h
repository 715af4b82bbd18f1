#pragma once

#include "view/Timeline/Items/EnvelopeDecoration.h"

#include <interface/Animation/Item.h>
#include <interface/Animation/Messages.h>
#include <interface/Envelope/Transformation.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Transformation/Object.h>

#include <QtCore/QMap>

// The key frames of the crop (pan and zoom) or the move (animation)
// envelope of the edited clip: handles on one horizontal line near the
// clip's bottom or top edge, moved in time only, singly or a segment at a
// time. Their values are edited by the pan-and-zoom and animation tools,
// which the decoration asks to open a key frame; it marks the key frame
// that any sender asks them to open.
class TimelineScene::TransformationEnvelopeDecoration
    : public TimelineScene::EnvelopeDecoration<Envelope::Transformation>,
      private PubSub::Publisher<Animation::KeyValueEditRequest<Envelope::Transformation>,
                                Animation::ClearRequest<Envelope::Transformation>>,
      private PubSub::Subscriber<Animation::KeyValueEditRequest<Envelope::Transformation>> {
public:
    enum Mode { CropEnvelope = 0, MoveEnvelope = 1 };

    explicit TransformationEnvelopeDecoration(Mode mode);
    ~TransformationEnvelopeDecoration() override;

    Mode envelopeMode() const { return mode; }

    void updateDecoration() override;
    // Only on an envelope that has key frames already.
    void addPoint(const QPointF& scenePos) override;
    // Asks the tool that edits the clip to drop the key frames.
    void clearPoints() override;

    // The arrow of a handle, null for none.
    QGraphicsItem* arrowOf(const HandleItem* handle) const;

protected:
    void editStart(const QGraphicsItem* item, const QPointF& pos) override;
    void editProcess(const QPointF& pressPos, const QPointF& pos) override;
    void editFinish(const QPointF& pos) override;
    Envelope::Transformation clipEnvelope() const override;
    const Envelope::Transformation* clipEnvelopePointer() const override;
    const Envelope::Transformation* clipEnvelopePointerOverrided() const override;
    void setClipEnvelope(Envelope::Transformation* envelope) override;
    void overrideClipEnvelope(const Envelope::Transformation* envelope) override;
    Transformation::Object mapValueFromScenePoint(const QPointF& pos) const override;
    double mapStepFromScenePoint(const QPointF& pos) const override;
    QPointF mapScenePointFromKeyValue(const Key& key) const override;
    void showToolTipAt(const QPointF& pos) const override;
    bool pointAvailable(std::size_t index) const override;
    void editPointByIndex(std::size_t index) override;
    void notify(const Animation::KeyValueEditRequest<Envelope::Transformation>& request) override;

private:
    const Timeline::Clip* modelClip() const;
    // Moves the dragged key frame (with the segment's right one) towards
    // the wanted step as far as its neighbours and the clip allow.
    void moveKeys(double wanted);

    Mode mode;
    bool segmentEdit = false;
    double dragOffset = 0.0;
    QMap<HandleItem*, QGraphicsItem*> arrows;
};
