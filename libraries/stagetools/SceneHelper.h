#pragma once

#include <stagetools/StageToolsExport.h>

#include <qtaids/ExclusiveService.h>

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QPixmap>

class QGraphicsItem;
class QGraphicsObject;
class QGraphicsScene;
class StylingObject;

// The editing scene of the player view: the scene the editors draw their
// handles, frames and items on, the items they put there, the time and the
// picture of the frame it is shown over, the view's scale and padding, and
// the styling of decorations. Editors add and remove items only through it.
// Owns the scene; items stay their adders'. GUI thread only.
class STAGETOOLS_EXPORT SceneHelper : public ExclusiveService {
    Q_OBJECT
public:
    using Time = qint64;

    // Takes `scene` (not null) as its child.
    SceneHelper(QGraphicsScene* scene, QObject* parent);
    ~SceneHelper() override;

    QGraphicsScene* scene();
    const QGraphicsScene* scene() const;
    bool hasItems() const;
    Time sceneTime() const;
    QPixmap sceneBackground() const;
    double viewPadding() const;

    // Calls the item's slot "setViewScale(qreal)" when it has one; items
    // that keep a constant size on screen implement it.
    static void setItemViewScale(QGraphicsItem* item, double scale);

public slots:
    // Puts the item on the scene at the current view scale; nothing for null.
    void addItem(QGraphicsItem* item);
    // Takes a tracked item off the scene; the caller owns it again.
    void removeItem(QGraphicsItem* item);
    // Takes every tracked item off the scene; none is deleted.
    void clear();
    // Hides a tracked item and deletes it later.
    void deleteItemLater(QGraphicsObject* item);
    // Signals a changed time, and a time of 0 every time.
    void setSceneTime(SceneHelper::Time time);
    void setSceneBackground(QPixmap background);
    void setViewScale(double scale);
    void setViewPadding(double padding);
    // Not owned; forgotten when destroyed.
    void setStylingObject(StylingObject* styling);
    StylingObject* stylingObject() const;

signals:
    void itemAdded(QGraphicsItem* item);
    void itemRemoved(QGraphicsItem* item);
    void sceneCleared();
    void sceneTimeChanged(SceneHelper::Time time);
    void sceneBackgroundChanged(QPixmap background);
    void viewPaddingChanged(double padding);

private:
    Time sceneTime_ = 0;
    double viewScale_ = 1.0;
    double viewPadding_ = 0.0;
    QGraphicsScene* scene_;
    QSet<QGraphicsItem*> items_;
    QPointer<StylingObject> stylingObject_;
    QPixmap background_;
};
