#pragma once

#include <QtGui/QTransform>
#include <QtWidgets/QGraphicsObject>

#include <memory>

class DecorationTool;
class StylingObject;

// Handles over a group of graphics items: the decoration follows its items
// and places its tools (children of the decoration) over the first of them,
// the lead item. Tools edit the items through the decoration, which reports
// every finished edit with contentEdited(). The decoration itself draws
// nothing; it is meant to be a top-level item of the items' scene, left at
// the origin, so that its tools work in scene coordinates.
class GroupDecoration : public QGraphicsObject {
    Q_OBJECT
public:
    explicit GroupDecoration(QGraphicsItem* parent = nullptr);
    ~GroupDecoration() override;

    // The tools to show; tools given before and not listed again are deleted
    // later. Each tool must have this decoration as parent.
    void setTools(const QList<DecorationTool*>& tools);
    QList<DecorationTool*> tools() const;

    // The items to decorate (not owned).
    void setItems(const QList<QGraphicsItem*>& items);
    QList<QGraphicsItem*> items() const;

    // Forgets the items and drops the tools.
    void clear();

    // Not owned; null gives the default look.
    void setStylingObject(StylingObject* styling);
    StylingObject* stylingObject() const;

    double viewScale() const;

    // The lead item's bounding rectangle and scene transform; an empty
    // rectangle without items.
    QRectF leadRect() const;
    QTransform leadSceneTransform() const;

    // An edit by a tool: beginEdit notes the items' placements; each
    // applySceneChange gives every item the placement it had at beginEdit
    // followed by `change`, a transform of scene coordinates; endEdit emits
    // contentEdited() when the placements differ from those at beginEdit.
    void beginEdit();
    void applySceneChange(const QTransform& change);
    void endEdit();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
    // Keeps handles at a constant size on screen for a view scaled by `scale`.
    void setViewScale(qreal scale);
    // Places the tools over the items as they are now.
    void sync();

signals:
    void contentEdited();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
