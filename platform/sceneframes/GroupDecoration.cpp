#include "GroupDecoration.h"

#include "DecorationTool.h"
#include "StylingObject.h"

#include <QtCore/QPointer>
#include <QtWidgets/QGraphicsScene>

#include <vector>

namespace {

// The part of an item's scene transform that comes before its own transform:
// rotation and scale about the transform origin.
QTransform localExtras(const QGraphicsItem* item) {
    const QPointF o = item->transformOriginPoint();
    return QTransform::fromTranslate(-o.x(), -o.y()) * QTransform::fromScale(item->scale(), item->scale()) *
           QTransform().rotate(item->rotation()) * QTransform::fromTranslate(o.x(), o.y());
}

}  // namespace

struct GroupDecoration::Impl {
    QList<DecorationTool*> tools;
    QList<QGraphicsItem*> items;
    QPointer<StylingObject> styling;
    QMetaObject::Connection sceneChanged;
    std::vector<QMetaObject::Connection> itemConnections;
    double viewScale = 1.0;

    struct Start {
        QGraphicsItem* item;
        QTransform extras;  // before the item's transform
        QTransform scene;   // scene transform
        QTransform after;   // after the item's transform: position, parents
    };
    std::vector<Start> starts;  // placements at beginEdit
};

GroupDecoration::GroupDecoration(QGraphicsItem* parent) : QGraphicsObject(parent), impl_(std::make_unique<Impl>()) {
    setFlag(QGraphicsItem::ItemHasNoContents);
}

GroupDecoration::~GroupDecoration() {
    for (const auto& c : impl_->itemConnections)
        disconnect(c);
    disconnect(impl_->sceneChanged);
}

void GroupDecoration::setTools(const QList<DecorationTool*>& tools) {
    for (DecorationTool* old : impl_->tools)
        if (!tools.contains(old)) {
            old->hide();
            old->deleteLater();
        }
    impl_->tools = tools;
    sync();
}

QList<DecorationTool*> GroupDecoration::tools() const { return impl_->tools; }

void GroupDecoration::setItems(const QList<QGraphicsItem*>& items) {
    for (const auto& c : impl_->itemConnections)
        disconnect(c);
    impl_->itemConnections.clear();
    impl_->items = items;
    impl_->starts.clear();
    for (QGraphicsItem* item : items) {
        QGraphicsObject* object = item->toGraphicsObject();
        if (!object)
            continue;
        auto& c = impl_->itemConnections;
        c.push_back(connect(object, &QGraphicsObject::xChanged, this, &GroupDecoration::sync));
        c.push_back(connect(object, &QGraphicsObject::yChanged, this, &GroupDecoration::sync));
        c.push_back(connect(object, &QGraphicsObject::rotationChanged, this, &GroupDecoration::sync));
        c.push_back(connect(object, &QGraphicsObject::scaleChanged, this, &GroupDecoration::sync));
        c.push_back(connect(object, &QObject::destroyed, this, [this, item] {
            impl_->items.removeAll(item);
            impl_->starts.clear();
            sync();
        }));
    }
    sync();
}

QList<QGraphicsItem*> GroupDecoration::items() const { return impl_->items; }

void GroupDecoration::clear() {
    setItems({});
    setTools({});
}

void GroupDecoration::setStylingObject(StylingObject* styling) {
    impl_->styling = styling;
    sync();
    update();
}

StylingObject* GroupDecoration::stylingObject() const { return impl_->styling; }

double GroupDecoration::viewScale() const { return impl_->viewScale; }

void GroupDecoration::setViewScale(qreal scale) {
    if (scale <= 0.0)
        return;
    impl_->viewScale = scale;
    sync();
}

QRectF GroupDecoration::leadRect() const {
    return impl_->items.isEmpty() ? QRectF() : impl_->items.first()->boundingRect();
}

QTransform GroupDecoration::leadSceneTransform() const {
    return impl_->items.isEmpty() ? QTransform() : impl_->items.first()->sceneTransform();
}

void GroupDecoration::beginEdit() {
    impl_->starts.clear();
    for (QGraphicsItem* item : impl_->items) {
        const QTransform extras = localExtras(item);
        const QTransform scene = item->sceneTransform();
        const QTransform after = (extras * item->transform()).inverted() * scene;
        impl_->starts.push_back(Impl::Start{item, extras, scene, after});
    }
}

void GroupDecoration::applySceneChange(const QTransform& change) {
    for (const Impl::Start& s : impl_->starts)
        s.item->setTransform(s.extras.inverted() * s.scene * change * s.after.inverted());
    sync();
}

void GroupDecoration::endEdit() {
    bool edited = false;
    for (const Impl::Start& s : impl_->starts)
        edited = edited || s.item->sceneTransform() != s.scene;
    impl_->starts.clear();
    if (edited)
        emit contentEdited();
}

void GroupDecoration::sync() {
    for (DecorationTool* tool : impl_->tools)
        tool->sync();
}

QRectF GroupDecoration::boundingRect() const { return QRectF(); }

void GroupDecoration::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

QVariant GroupDecoration::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemSceneHasChanged) {
        disconnect(impl_->sceneChanged);
        // Transforms set on the items directly show up as scene changes.
        if (QGraphicsScene* s = scene())
            impl_->sceneChanged = connect(s, &QGraphicsScene::changed, this, &GroupDecoration::sync);
    }
    return QGraphicsObject::itemChange(change, value);
}
