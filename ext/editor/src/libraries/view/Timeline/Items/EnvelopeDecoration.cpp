#include "view/Timeline/Items/EnvelopeDecoration.h"

#include <QtGui/QCursor>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QGraphicsScene>

namespace {

const char* const deleterName = "itemDefferedDeleter";

// Holds one graphics item and deletes it when it goes.
class DefferedDeleter : public QObject {
public:
    DefferedDeleter(QGraphicsItem* item, QObject* parent) : QObject(parent), item(item) {
        setObjectName(QLatin1String(deleterName));
    }
    ~DefferedDeleter() override { delete item; }

private:
    QGraphicsItem* item;
};

}  // namespace

TimelineScene::HandleItem::HandleItem(QGraphicsPixmapItem* child, QGraphicsItem* parent)
    : CenterAlignmentItem(child, parent), child(child) {}

TimelineScene::HandleItem::~HandleItem() = default;

void TimelineScene::HandleItem::setNormalPixmap(const QPixmap& pixmap) {
    if (pixmap.cacheKey() == normal.cacheKey())
        return;
    normal = pixmap;
    showPixmap();
}

void TimelineScene::HandleItem::setActivePixmap(const QPixmap& pixmap) {
    if (pixmap.cacheKey() == activePixmap.cacheKey())
        return;
    activePixmap = pixmap;
    showPixmap();
}

void TimelineScene::HandleItem::setActive(bool on) {
    if (on == active)
        return;
    active = on;
    showPixmap();
}

void TimelineScene::HandleItem::setDragCursor(Qt::CursorShape shape, bool muted) {
    if (muted)
        unsetCursor();
    else if (!hasCursor() || cursor().shape() != shape)
        setCursor(shape);
}

void TimelineScene::HandleItem::showPixmap() {
    child->setPixmap(active ? activePixmap : normal);
    align();
}

TimelineScene::EnvelopeItem::EnvelopeItem() {
    setFlag(ItemClipsToShape);
}

TimelineScene::EnvelopeItem::~EnvelopeItem() = default;

void TimelineScene::EnvelopeItem::setClipRect(const QRectF& rect) {
    prepareGeometryChange();
    clip = rect;
}

QRectF TimelineScene::EnvelopeItem::boundingRect() const {
    return shape().boundingRect();
}

QPainterPath TimelineScene::EnvelopeItem::shape() const {
    QPainterPath area;
    area.addRect(clip);
    return QGraphicsPathItem::shape().intersected(area);
}

void TimelineScene::EnvelopeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipRect(clip, Qt::ReplaceClip);
    QGraphicsPathItem::paint(painter, option, widget);
    painter->restore();
}

void itemDefferedDeleter(QGraphicsItem* item) {
    if (!item)
        return;
    item->hide();
    if (QGraphicsScene* scene = item->scene())
        (new DefferedDeleter(item, scene))->deleteLater();
    else
        delete item;
}

void deleteDefferedItems(QGraphicsScene* scene) {
    qDeleteAll(scene->findChildren<QObject*>(QLatin1String(deleterName), Qt::FindDirectChildrenOnly));
}

int handleIndexOf(const std::vector<QSharedPointer<TimelineScene::HandleItem>>& handles, const QGraphicsItem* item) {
    if (!item)
        return -1;
    const QGraphicsItem* top = item->topLevelItem();
    for (std::size_t index = 0; index < handles.size(); ++index) {
        const QGraphicsItem* handle = handles[index].data();
        if (handle == item || handle == top)
            return static_cast<int>(index);
    }
    return -1;
}
