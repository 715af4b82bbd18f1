#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QGraphicsView>

class SceneHelper;

// The editing scene of the player over the picture it was made for: the
// scene helper's background (the frame edited) fills the view, scaled to
// fit within the helper's padding, and the items lie on it in the
// composition's pixels. The view tells the helper its scale.
class PlayerSceneView : public QGraphicsView {
    Q_OBJECT

public:
    explicit PlayerSceneView(QWidget* parent = nullptr);
    ~PlayerSceneView() override;

    void setSceneHelper(SceneHelper* helper);
    SceneHelper* sceneHelper() const;
    // Whether the helper has items to edit.
    bool hasItems() const;

signals:
    // The helper got its first item or lost its last one.
    void itemsChanged(bool hasItems);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    void itemsUpdated();

    QPointer<SceneHelper> helper_;
    bool hadItems_ = false;
};
