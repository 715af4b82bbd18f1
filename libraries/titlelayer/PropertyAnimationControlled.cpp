#include <titlelayer/PropertyAnimationControlled.h>

PropertyAnimationControlled::PropertyAnimationControlled(QObject* target, const QByteArray& propertyName,
                                                         QObject* parent)
    : QPropertyAnimation(target, propertyName, parent),
      defaultValue_(target ? target->property(propertyName.constData()) : QVariant()) {}

QVariant PropertyAnimationControlled::defaultValue() const { return defaultValue_; }

void PropertyAnimationControlled::restoreTargetDefaultValue() {
    if (QObject* target = targetObject())
        target->setProperty(propertyName().constData(), defaultValue_);
}

void PropertyAnimationControlled::updateCurrentValue(const QVariant& value) {
    if (state() == QAbstractAnimation::Paused)
        QPropertyAnimation::updateCurrentValue(value);
}

void PropertyAnimationControlled::updateState(QAbstractAnimation::State newState,
                                              QAbstractAnimation::State oldState) {
    if (oldState == QAbstractAnimation::Stopped && !startValue().isValid() && defaultValue_.isValid())
        setStartValue(defaultValue_);
    QPropertyAnimation::updateState(newState, oldState);
}
