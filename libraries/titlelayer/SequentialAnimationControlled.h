#pragma once

#include <titlelayer/TitleLayerExport.h>

#include <QtCore/QPointer>
#include <QtCore/QSequentialAnimationGroup>

#include <map>

class PropertyAnimationControlled;

// Plays controlled property animations one after another, only while paused
// (positioned by time). After each update, every controlled member other than
// the current one that animates a different property than the current one
// has its property put back to its default, so only the current member shows.
class TITLELAYER_EXPORT SequentialAnimationControlled : public QSequentialAnimationGroup {
    Q_OBJECT
public:
    explicit SequentialAnimationControlled(QObject* parent);

    // Appends the animation; the group owns it. Pauses and other members are
    // added through the group's own operations and are never restored.
    void addAnimation(PropertyAnimationControlled* animation);

protected:
    void updateCurrentTime(int currentTime) override;

private:
    // Members added as controlled ones; not owned. A member destroyed since
    // reads as null.
    std::map<QAbstractAnimation*, QPointer<PropertyAnimationControlled>> controlled_;
};
