#pragma once

#include <stagetools/StageToolsExport.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>

class GroupDecoration;
class MovableItem;
class QTransform;
class RotationTool;
class SceneHelper;

// Places one item (an overlay picture or a mask area) on the video frame:
// the user drags it, scales it by its handles and, in one mode, turns it by
// a rotation handle. Placements are uniform (independent of the frame
// size). The tool takes over the item and deletes it, through the scene
// helper, when it is reset, reloaded or destroyed. GUI thread only.
class STAGETOOLS_EXPORT PipSceneTool : public QObject {
    Q_OBJECT
public:
    enum Mode { RotateAndScale = 0, ScaleOnly = 1 };

    PipSceneTool(PipSceneTool::Mode mode, QObject* parent);
    ~PipSceneTool() override;

    // Puts the item on the canvas at `placement`, given in the unit square
    // of the canvas's scene rectangle.
    void load(SceneHelper* canvas, MovableItem* item, const QTransform& placement);
    // The item's placement in the unit square of its content rectangle; the
    // identity when unloaded.
    QTransform transform() const;
    // The item's rotation in degrees; 0 without a rotation handle.
    double angle() const;
    // Takes the handles and the item off the canvas; nothing when unloaded.
    void reset();

public slots:
    // Turns the item to `angle` degrees, as given; nothing without a
    // rotation handle.
    void setAngle(double angle);

signals:
    void changed();
    void angleChanged();

private:
    void release();

    Mode mode_;
    // Guarded: the canvas, and the items with its scene, may go first.
    QPointer<SceneHelper> canvas_;
    QPointer<MovableItem> item_;
    QPointer<GroupDecoration> decoration_;
    QPointer<RotationTool> rotationTool_;
};
