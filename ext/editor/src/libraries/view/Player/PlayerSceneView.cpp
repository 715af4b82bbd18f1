#include "PlayerSceneView.h"

#include <stagetools/SceneHelper.h>
#include <qtaids/ExclusiveClient.h>

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsItem>

#include <algorithm>

PlayerSceneView::PlayerSceneView(QWidget* parent) : QGraphicsView(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundBrush(Qt::black);
    setRenderHint(QPainter::Antialiasing);
    setRenderHint(QPainter::SmoothPixmapTransform);
}

PlayerSceneView::~PlayerSceneView() = default;

void PlayerSceneView::setSceneHelper(SceneHelper* helper) {
    if (helper == helper_)
        return;
    if (helper_)
        disconnect(helper_, nullptr, this, nullptr);
    helper_ = helper;
    setScene(helper ? helper->scene() : nullptr);
    if (helper) {
        connect(helper, &SceneHelper::itemAdded, this, &PlayerSceneView::useUpdated);
        connect(helper, &SceneHelper::itemRemoved, this, &PlayerSceneView::useUpdated);
        connect(helper, &SceneHelper::sceneCleared, this, &PlayerSceneView::useUpdated);
        connect(helper, &ExclusiveService::holderChanged, this, &PlayerSceneView::useUpdated);
        connect(helper, &SceneHelper::sceneBackgroundChanged, this, &PlayerSceneView::fit);
        connect(helper, &SceneHelper::viewPaddingChanged, this, &PlayerSceneView::fit);
    }
    fit();
    useUpdated();
}

SceneHelper* PlayerSceneView::sceneHelper() const { return helper_; }

bool PlayerSceneView::isInUse() const { return helper_ && (helper_->hasItems() || helper_->holder()); }

void PlayerSceneView::useUpdated() {
    const bool now = isInUse();
    if (now == wasInUse_)
        return;
    wasInUse_ = now;
    emit inUseChanged(now);
}

void PlayerSceneView::fit() {
    if (!helper_)
        return;
    const QPixmap background = helper_->sceneBackground();
    if (background.isNull()) {
        viewport()->update();
        return;
    }
    const QRectF picture(QPointF(0, 0), QSizeF(background.size()));
    setSceneRect(picture);
    // The padding is the share of the pane's width and height left free on
    // each side, room for the handles on the picture's edges.
    const double kept = std::clamp(1.0 - 2 * helper_->viewPadding(), 0.0, 1.0);
    const double width = std::max(1.0, viewport()->width() * kept);
    const double height = std::max(1.0, viewport()->height() * kept);
    const double scale = std::min(width / picture.width(), height / picture.height());
    setTransform(QTransform::fromScale(scale, scale));
    centerOn(picture.center());
    helper_->setViewScale(scale);
    viewport()->update();
}

void PlayerSceneView::drawBackground(QPainter* painter, const QRectF& rect) {
    QGraphicsView::drawBackground(painter, rect);
    if (!helper_)
        return;
    const QPixmap background = helper_->sceneBackground();
    if (!background.isNull())
        painter->drawPixmap(QRectF(QPointF(0, 0), QSizeF(background.size())), background, QRectF(background.rect()));
}

void PlayerSceneView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    fit();
}
