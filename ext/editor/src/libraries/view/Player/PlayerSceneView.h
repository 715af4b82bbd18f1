#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QGraphicsView>

class SceneHelper;

// The editing scene of the player over the picture it was made for: the
// scene helper's background (the frame edited) fills the view, scaled to
// fit within the helper's padding (a share of the view's width and height
// on each side), and the items lie on it in the
// composition's pixels. The view tells the helper its scale.
class PlayerSceneView : public QGraphicsView {
    Q_OBJECT

public:
    explicit PlayerSceneView(QWidget* parent = nullptr);
    ~PlayerSceneView() override;

    void setSceneHelper(SceneHelper* helper);
    SceneHelper* sceneHelper() const;
    // Whether editors use the scene: it has items to edit, or a client
    // holds it (a colour is picked from the picture).
    bool isInUse() const;

signals:
    // The scene came into use or went out of it.
    void inUseChanged(bool inUse);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    void useUpdated();

    QPointer<SceneHelper> helper_;
    bool wasInUse_ = false;
};
