#pragma once

#include "CanvasEditor.h"

#include <QtCore/QPointer>

#include <memory>

class PipSceneTool;
class PixmapItem;
class QPixmap;
class QTransform;

namespace Korvel::Util {
template <class T>
class Scheduler;
}

// Places a picture-in-picture clip on the canvas: the clip's picture, over
// the composition's frame without it and under the titles, callouts and
// stickers above it, dragged, scaled by its handles and turned by its
// rotation handle. What the placement is stored in is the
// derived editor's.
class PiPEditor : public CanvasEditor {
    Q_OBJECT
public:
    ~PiPEditor() override;

    // The clip's picture on the canvas; null while closed.
    PixmapItem* pictureItem() const;

protected:
    explicit PiPEditor(QObject* parent);

    // The clip's placement in the unit square of the frame.
    virtual QTransform placementOf(const Timeline::Clip* clip) const = 0;
    // The change that gives the clip `placement`.
    virtual std::function<void(Timeline::Clip&)> placementChange(const Timeline::Clip* clip,
                                                                 const QTransform& placement) const = 0;
    // Shows `picture` (scaled to the frame) as the clip's picture.
    void setPicture(const QPixmap& picture);

    void loadItems(const Timeline::Clip* clip) override;
    void unloadItems() override;
    std::function<void(Timeline::Clip&)> storedChange(const Timeline::Clip* clip) const override;
    void playheadMoved() override;
    void timelineEdited() override;

private:
    // Pictures the layers above the clip at the playhead.
    void updateLayersAbove();

    PipSceneTool* tool_;
    QPointer<PixmapItem> item_;
    // The layers above the clip, over the picture and its handles; it
    // takes no mouse events.
    QPointer<PixmapItem> above_;
    std::unique_ptr<Korvel::Util::Scheduler<PiPEditor>> aboveScheduler_;
};
