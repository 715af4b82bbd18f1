#pragma once

#include "view/Timeline/TimelineScene.h"

#include <interface/Timeline/Clip.h>
#include <interface/Timeline/ClipTiming.h>

#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsItem>

struct ClipLook;

// The graphics item of one timeline clip: it stands at the clip's start
// and is as wide as its duration (scene x is milliseconds). What keeps its
// size on screen (indents, pens, pictures, text) is drawn in device pixels
// of the view. The kinds pick the look (colours, pictures, height) and add
// their content; the base draws background, picture, name, frame and the
// keyframe envelopes, and computes trims.
class TimelineScene::ClipItem : public QGraphicsItem, public TimelineScene::BaseItem<TimelineScene::ClipItem> {
public:
    enum ResizeBorder { LeftBorder = 0, RightBorder = 1, NoBorder = 2 };
    // The state of a trim.
    struct ResizeContext {
        ResizeBorder border = NoBorder;
        qint64 spacer = 0;
        Timeline::ClipTiming timing;
    };
    // Highlight bits set by the scene: the playhead runs through the clip,
    // the clip is the one being edited.
    enum Highlight { PlaybackHighlight = 1, EditHighlight = 2 };

    class IndicationItem;

    ClipItem(StickyLinksSynchronizer* synchronizer, const Timeline::Clip* clip);
    ~ClipItem() override;

    const Timeline::Clip* clip() const { return clip_; }
    // Counts the items made before this one: the order the scene got them.
    quint64 madeAfter() const { return madeAfter_; }

    // Stores the timing, moves the item to its start and sizes it; the
    // tape sets the item's y.
    void setTiming(const Timeline::ClipTiming& timing);
    // The stored timing with the start and duration that the item shows.
    Timeline::ClipTiming timing() const;
    // Whether the span the item shows holds `time`, both ends included.
    bool covers(long long time) const;

    // Trims: the state now, the state with `border` dragged to `time`
    // (nothing changes), showing a state (linked audio trims alike), the
    // end of a trim.
    ResizeContext currentContext() const;
    ResizeContext prepareResize(const ResizeContext& context, ResizeBorder border, qint64 time) const;
    void applyResize(const ResizeContext& context);
    void finishResize();

    // The transition half of the main-track clip before this item's main
    // clip: where stepping puts the playhead.
    qint64 leftShift() const { return leftShift_; }
    void setLeftShift(qint64 shift) { leftShift_ = shift; }

    int highlight() const { return highlight_; }
    void setHighlight(int flags);
    void setEnvelopesVisible(bool visible);
    // An envelope shown instead of the clip's while a decoration edits it;
    // null gives the clip's back. Not owned.
    void overrideVolumeEnvelope(const Envelope::Volume* envelope);
    void overrideCropEnvelope(const Envelope::Transformation* envelope);
    void overrideMoveEnvelope(const Envelope::Transformation* envelope);
    const Envelope::Volume* volumeEnvelope() const;
    const Envelope::Transformation* cropEnvelope() const;
    const Envelope::Transformation* moveEnvelope() const;

    // The clip is off or on a hidden or muted track.
    bool isMuted() const;

    // The item's own sticky area (video items), null for the others.
    StickyArea* stickyArea() const { return ownArea; }
    void setStickyArea(StickyArea* area) { ownArea = area; }

    // Geometry in item units: the bounds less the painted indents, that
    // less the trim spacer, the spacer's strip; in device pixels: where the
    // picture and the name go.
    QRectF marginArea() const;
    QRectF paintedRect() const;
    QMarginsF spacerMargins() const;
    QRectF spacerRect() const;
    QRectF imageContentRect() const;
    QRectF textContentRect() const;
    const QPixmap& image() const { return image_; }
    const QString& text() const { return text_; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QPixmap leftResizeHandler() const;
    QPixmap rightResizeHandler() const;
    // Refreshes what the item shows of its clip: the tooltip here.
    virtual void updateContent();
    // Whether the parts sized in pixels were laid out at the scene's scale
    // of that generation.
    bool laidOutAt(int generation) const { return scaleGeneration == generation; }
    void setLaidOutAt(int generation) { scaleGeneration = generation; }
    int cropEnvelopeMargin() const;
    int moveEnvelopeMargin() const;
    QPixmap envelopeHandlePixmap() const;
    QPixmap envelopeActiveHandlePixmap() const;
    QPixmap envelopeArrowPixmap() const;
    QPixmap envelopeActiveArrowPixmap() const;
    QColor envelopeColor() const;
    QColor envelopeActiveColor() const;
    QColor linkColor() const;
    virtual QBrush backgroundBrush(const QStyleOptionGraphicsItem* option) const;
    QColor normalBgColor() const;
    QColor hoverBgColor() const;
    QColor pressedBgColor() const;
    QColor selectedBgColor() const;
    QColor mutedBgColor() const;
    QColor fontColor() const;
    int height() const;

protected:
    // The style values of the kind in its present state.
    virtual const ClipLook& look() const = 0;
    const TimelineStyle* style() const;
    TimelineScene* timelineScene() const;
    // The view's viewport transform: item units to device pixels.
    QTransform viewportTransform() const;
    QRectF deviceRect(const QRectF& rect) const { return viewportTransform().mapRect(rect); }
    // A device-pixel size in item units.
    QSizeF itemSize(const QSizeF& device) const;
    // Where the badges start: the painted rectangle's top left corner, in
    // by the content indents.
    QPointF contentCorner() const;

    void setImage(const QPixmap& image, float scale);
    // The text that the item shows and names in its tooltip: the clip's
    // name, taken again on every content update.
    virtual QString shownText() const;

    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    // Mouse events go to the scene's move controller first, as to a filter.
    bool sceneEvent(QEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

    virtual void drawBackground(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    virtual void drawBorder(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    virtual void drawSpacer(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    virtual void drawImageContent(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    virtual void drawTextContent(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    virtual void drawEnvelopes(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    virtual void onTimingChanged(const Timeline::ClipTiming& /*old*/, const Timeline::ClipTiming& /*now*/) {}
    virtual void onVolumeEnvelopeChanged() {}
    virtual void onCropEnvelopeChanged() {}
    virtual void onMoveEnvelopeChanged() {}

    StickyLinksSynchronizer* synchronizer() const { return synchronizer_; }
    // The track of the stored timing, which tells the kinds' looks apart.
    TrackTypes::TrackType track() const { return stored.track; }

private:
    void drawEnvelope(QPainter* painter, const Envelope::Transformation* envelope, qreal y);

    QRectF rectangle;
    StickyLinksSynchronizer* synchronizer_;
    const Timeline::Clip* clip_;
    int highlight_ = 0;
    bool applyingResize = false;
    Timeline::ClipTiming stored;
    StickyArea* ownArea = nullptr;
    qint64 leftShift_ = 0;
    ResizeBorder spacerBorder = NoBorder;
    qint64 spacerWidth = 0;
    float imageScale = 1.0f;
    QPixmap image_;
    QString text_;
    const Envelope::Volume* volumeOverride = nullptr;
    const Envelope::Transformation* cropOverride = nullptr;
    const Envelope::Transformation* moveOverride = nullptr;
    bool envelopesVisible = true;
    int scaleGeneration = -1;
    quint64 madeAfter_;
};
