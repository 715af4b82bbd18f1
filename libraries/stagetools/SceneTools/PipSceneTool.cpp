#include "PipSceneTool.h"

#include "SceneToolItems.h"

#include <stagetools/Items/MovableItem.h>
#include <stagetools/SceneHelper.h>

#include <sceneframes/GroupDecoration.h>
#include <sceneframes/RotationTool.h>
#include <sceneframes/ScaleTool.h>
#include <scenebase/Transforms.h>

#include <QtGui/QTransform>
#include <QtWidgets/QGraphicsScene>

PipSceneTool::PipSceneTool(PipSceneTool::Mode mode, QObject* parent) : QObject(parent), mode_(mode) {}

PipSceneTool::~PipSceneTool() { reset(); }

void PipSceneTool::release() {
    SceneToolItems::release(canvas_, decoration_, {item_}, this);
    decoration_ = nullptr;
    rotationTool_ = nullptr;
}

void PipSceneTool::reset() {
    release();
    item_ = nullptr;
}

void PipSceneTool::load(SceneHelper* canvas, MovableItem* item, const QTransform& placement) {
    release();
    canvas_ = canvas;
    item_ = item;
    canvas->addItem(item);

    const QTransform t = FromUniform(canvas->scene()->sceneRect(), placement);
    item->setTransformOriginPoint(item->contentRect().center());
    item->setTransform(t);

    decoration_ = SceneToolItems::decorate(canvas, item);
    QList<DecorationTool*> tools;
    if (mode_ == RotateAndScale) {
        rotationTool_ = new RotationTool(decoration_);
        tools.append(rotationTool_);
    }
    tools.append(new ScaleTool({Qt::TopLeftSection, Qt::TopRightSection, Qt::BottomLeftSection, Qt::BottomRightSection},
                               ScaleTool::KeepAspect, decoration_));
    tools.append(new ScaleTool({Qt::TopSection, Qt::RightSection, Qt::LeftSection, Qt::BottomSection},
                               ScaleTool::FreeAspect, decoration_));
    decoration_->setTools(tools);

    connect(item, &MovableItem::itemMoved, this, &PipSceneTool::changed);
    connect(item, &MovableItem::geometryChanged, this, &PipSceneTool::changed);
    connect(decoration_, &GroupDecoration::contentEdited, this, &PipSceneTool::changed);
    if (rotationTool_) {
        connect(rotationTool_, &RotationTool::angleChanged, this, &PipSceneTool::angleChanged);
        // The editor shows the loaded angle.
        emit angleChanged();
    }
}

QTransform PipSceneTool::transform() const {
    return item_ ? ToUniform(item_->contentRect(), item_->sceneTransform()) : QTransform();
}

double PipSceneTool::angle() const { return rotationTool_ ? rotationTool_->angle() : 0.0; }

void PipSceneTool::setAngle(double angle) {
    if (rotationTool_)
        rotationTool_->setAngle(angle);
}
