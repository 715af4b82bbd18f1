#include "CropSceneTool.h"

#include "SceneToolItems.h"

#include <stagetools/Items/MovableItem.h>
#include <stagetools/SceneHelper.h>

#include <sceneframes/GroupDecoration.h>
#include <sceneframes/ScaleTool.h>
#include <scenebase/Transforms.h>

#include <QtGui/QTransform>

namespace {

// The scale handles of a mode: edges scale one axis, corners keep the aspect.
QList<DecorationTool*> handlesOf(CropSceneTool::AspectMode mode, GroupDecoration* decoration) {
    const QList<Qt::WindowFrameSection> edges = {Qt::TopSection, Qt::RightSection, Qt::BottomSection,
                                                 Qt::LeftSection};
    const QList<Qt::WindowFrameSection> corners = {Qt::TopLeftSection, Qt::TopRightSection, Qt::BottomRightSection,
                                                   Qt::BottomLeftSection};
    switch (mode) {
    case CropSceneTool::FreeAspect:
        return {new ScaleTool(edges, ScaleTool::FreeAspect, decoration),
                new ScaleTool(corners, ScaleTool::KeepAspect, decoration)};
    case CropSceneTool::FixedAspect:
        return {new ScaleTool(corners, ScaleTool::KeepAspect, decoration)};
    }
    return {};
}

}  // namespace

CropSceneTool::CropSceneTool(CropSceneTool::AspectMode mode, QObject* parent) : QObject(parent), mode_(mode) {}

CropSceneTool::~CropSceneTool() { reset(); }

void CropSceneTool::load(SceneHelper* canvas, MovableItem* image, MovableItem* frame, const QTransform& crop) {
    reset();
    canvas_ = canvas;
    image_ = image;
    frame_ = frame;
    canvas->addItem(image);
    canvas->addItem(frame);

    const QRectF r = image->contentRect();
    const QTransform unrotated = SetRotation(crop, 0);
    frame->setTransform(FromUniform(r, unrotated.inverted()));
    // The rectangle stays upright; the picture turns under it.
    image->setTransform(SceneToolItems::rotationAbout(r, ExtractRotation(crop)));
    image->setFlag(QGraphicsItem::ItemIsMovable, false);

    decoration_ = SceneToolItems::decorate(canvas, frame);
    decoration_->setTools(handlesOf(mode_, decoration_));

    connect(decoration_, &GroupDecoration::contentEdited, this, &CropSceneTool::changed);
    connect(frame, &MovableItem::itemMoved, this, &CropSceneTool::changed);
    connect(frame, &MovableItem::geometryChanged, this, &CropSceneTool::changed);
}

QTransform CropSceneTool::transform() const {
    if (!frame_)
        return QTransform();
    const QTransform s = frame_->sceneTransform();
    const QTransform u = ToUniform(s.mapRect(frame_->contentRect()), s.inverted());
    return SetRotation(u, angle());
}

double CropSceneTool::angle() const { return image_ ? ExtractRotation(image_->sceneTransform()) : 0.0; }

void CropSceneTool::setAngle(double degrees) {
    if (!image_)
        return;
    image_->setTransform(SceneToolItems::rotationAbout(image_->contentRect(), degrees));
    emit changed();
}

void CropSceneTool::reset() {
    SceneToolItems::release(canvas_, decoration_, {image_, frame_}, this);
    decoration_ = nullptr;
    image_ = nullptr;
    frame_ = nullptr;
}
