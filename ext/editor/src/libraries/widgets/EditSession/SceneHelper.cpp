#include "SceneHelper.h"

#include <QtWidgets/QGraphicsScene>

SceneHelper::SceneHelper(QObject* parent) : ExclusiveService(parent), scene_(new QGraphicsScene(this)) {}

QGraphicsScene* SceneHelper::scene() const { return scene_; }

const QPixmap& SceneHelper::sceneBackground() const { return background_; }

void SceneHelper::setSceneBackground(const QPixmap& background) {
    background_ = background;
    emit sceneBackgroundChanged(background_);
}
