#pragma once

#include <stagetools/StageToolsExport.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>

class GroupDecoration;
class MovableItem;
class QTransform;
class SceneHelper;

// The on-canvas part of the crop and rotate and the pan and zoom editors:
// the picture of the current frame turned by the stored rotation under an
// upright crop rectangle with scale handles. The tool takes over both items
// and deletes them, through the scene helper, when it is reset, reloaded or
// destroyed. Crop transforms are uniform (independent of the frame size).
// GUI thread only.
class STAGETOOLS_EXPORT CropSceneTool : public QObject {
    Q_OBJECT
public:
    // Held as an int: a mode from outside may be any value, and any value
    // but these gives no handles.
    enum AspectMode : int {
        // Edge handles scaling one axis, corner handles keeping the aspect.
        FreeAspect = 0,
        // Corner handles keeping the aspect only.
        FixedAspect = 1,
    };

    CropSceneTool(CropSceneTool::AspectMode mode, QObject* parent);
    ~CropSceneTool() override;

    // Puts the picture and the rectangle on the canvas, placed from `crop`.
    void load(SceneHelper* canvas, MovableItem* image, MovableItem* frame, const QTransform& crop);
    // The crop of the rectangle over the picture, with the picture's
    // rotation; the identity when unloaded.
    QTransform transform() const;
    // The picture's rotation in degrees; 0 when unloaded.
    double angle() const;
    // Takes the handles and both items off the canvas; nothing when unloaded.
    void reset();

public slots:
    // Turns the picture about its centre to `degrees`, as given; nothing
    // when unloaded.
    void setAngle(double degrees);

signals:
    void changed();

private:
    AspectMode mode_;
    // Guarded: the canvas, and the items with its scene, may go first.
    QPointer<SceneHelper> canvas_;
    QPointer<GroupDecoration> decoration_;
    QPointer<MovableItem> image_;
    QPointer<MovableItem> frame_;
};
