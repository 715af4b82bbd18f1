#pragma once

#include "CanvasEditor.h"

#include <QtCore/QPointer>

class PipSceneTool;
class PixmapItem;
class QPixmap;
class QTransform;

// Places a picture-in-picture clip on the canvas: the clip's picture, over
// the composition's frame without it, dragged, scaled by its handles and
// turned by its rotation handle. What the placement is stored in is the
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

private:
    PipSceneTool* tool_;
    QPointer<PixmapItem> item_;
};
