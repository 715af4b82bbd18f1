#pragma once

#include <titlelayer/TitleLayerExport.h>

#include <QtCore/QPropertyAnimation>

// A property animation that writes its target only while it is paused, that
// is while a TimelineAnimationWrapper positions it; started and run by Qt it
// leaves the target alone. Remembers the property's value from before the
// animation so that it can be put back; an animation given no start value
// starts from that value, not from whatever the property holds when it is
// (re)started, so that its values depend on its time alone.
class TITLELAYER_EXPORT PropertyAnimationControlled : public QPropertyAnimation {
    Q_OBJECT
public:
    PropertyAnimationControlled(QObject* target, const QByteArray& propertyName, QObject* parent);

    QVariant defaultValue() const;
    // Sets the target's property back to its value from construction.
    void restoreTargetDefaultValue();

protected:
    void updateCurrentValue(const QVariant& value) override;
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;

private:
    QVariant defaultValue_;
};
