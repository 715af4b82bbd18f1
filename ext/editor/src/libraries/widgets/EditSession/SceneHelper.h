#pragma once

#include <qtaids/ExclusiveService.h>

#include <QtGui/QPixmap>

class QGraphicsScene;

// The player's editing scene: a graphics scene with a background picture,
// held by one editing session at a time.
class SceneHelper : public ExclusiveService {
    Q_OBJECT
public:
    explicit SceneHelper(QObject* parent = nullptr);

    QGraphicsScene* scene() const;
    const QPixmap& sceneBackground() const;
    // Stores the picture and emits sceneBackgroundChanged before returning.
    void setSceneBackground(const QPixmap& background);

signals:
    void sceneBackgroundChanged(QPixmap background);

private:
    QGraphicsScene* scene_;
    QPixmap background_;
};
