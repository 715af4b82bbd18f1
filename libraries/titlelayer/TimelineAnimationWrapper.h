#pragma once

#include <titlelayer/TitleLayerExport.h>

#include <QtCore/QObject>

class QAbstractAnimation;

// Drives an animation by time instead of by Qt's animation timer: the first
// time set starts the animation and pauses it at once, and from then on it is
// only moved by setCurrentTime. Takes the animation over as a Qt child.
class TITLELAYER_EXPORT TimelineAnimationWrapper : public QObject {
    Q_OBJECT
public:
    TimelineAnimationWrapper(QAbstractAnimation* animation, QObject* parent);
    ~TimelineAnimationWrapper() override;

public slots:
    // Moves the animation to currentTime, clamped to the duration the
    // animation reports now (and to 0 from below).
    void setCurrentTime(int currentTime);

private:
    QAbstractAnimation* animation_;
};
