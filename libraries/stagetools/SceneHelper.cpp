#include "SceneHelper.h"

#include <sceneframes/StylingObject.h>

#include <QtCore/QMetaMethod>
#include <QtWidgets/QGraphicsObject>
#include <QtWidgets/QGraphicsScene>

#include <stdexcept>

SceneHelper::SceneHelper(QGraphicsScene* scene, QObject* parent) : ExclusiveService(parent), scene_(scene) {
    if (!scene)
        throw std::invalid_argument("SceneHelper: no scene");
    scene_->setParent(this);
    // Queued connections and signal spies name the time type as the signal does.
    qRegisterMetaType<SceneHelper::Time>("SceneHelper::Time");
}

SceneHelper::~SceneHelper() = default;

QGraphicsScene* SceneHelper::scene() {
    return scene_;
}

const QGraphicsScene* SceneHelper::scene() const {
    return scene_;
}

bool SceneHelper::hasItems() const {
    return !items_.isEmpty();
}

SceneHelper::Time SceneHelper::sceneTime() const {
    return sceneTime_;
}

QPixmap SceneHelper::sceneBackground() const {
    return background_;
}

double SceneHelper::viewPadding() const {
    return viewPadding_;
}

void SceneHelper::setItemViewScale(QGraphicsItem* item, double scale) {
    QGraphicsObject* object = item ? item->toGraphicsObject() : nullptr;
    if (!object || object->metaObject()->indexOfSlot("setViewScale(qreal)") < 0)
        return;
    QMetaObject::invokeMethod(object, "setViewScale", Qt::DirectConnection, Q_ARG(qreal, scale));
}

void SceneHelper::addItem(QGraphicsItem* item) {
    if (!item)
        return;
    scene_->addItem(item);
    items_.insert(item);
    setItemViewScale(item, viewScale_);
    emit itemAdded(item);
}

void SceneHelper::removeItem(QGraphicsItem* item) {
    if (!items_.contains(item))
        return;
    scene_->removeItem(item);
    items_.remove(item);
    emit itemRemoved(item);
}

void SceneHelper::clear() {
    for (QGraphicsItem* item : qAsConst(items_))
        scene_->removeItem(item);
    items_.clear();
    emit sceneCleared();
}

void SceneHelper::deleteItemLater(QGraphicsObject* item) {
    if (!item || !items_.contains(item))
        return;
    items_.remove(item);
    item->hide();
    emit itemRemoved(item);
    item->deleteLater();
}

void SceneHelper::setSceneTime(Time time) {
    const bool changed = time != sceneTime_;
    sceneTime_ = time;
    if (changed || time == 0)
        emit sceneTimeChanged(time);
}

void SceneHelper::setSceneBackground(QPixmap background) {
    background_ = background;
    emit sceneBackgroundChanged(background);
}

void SceneHelper::setViewScale(double scale) {
    viewScale_ = scale;
    for (QGraphicsItem* item : qAsConst(items_))
        setItemViewScale(item, scale);
}

void SceneHelper::setViewPadding(double padding) {
    if (qFuzzyCompare(padding, viewPadding_))
        return;
    viewPadding_ = padding;
    emit viewPaddingChanged(padding);
}

void SceneHelper::setStylingObject(StylingObject* styling) {
    stylingObject_ = styling;
}

StylingObject* SceneHelper::stylingObject() const {
    return stylingObject_.data();
}
