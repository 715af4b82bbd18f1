#include <titlelayer/SequentialAnimationControlled.h>

#include <titlelayer/PropertyAnimationControlled.h>

SequentialAnimationControlled::SequentialAnimationControlled(QObject* parent) : QSequentialAnimationGroup(parent) {}

void SequentialAnimationControlled::addAnimation(PropertyAnimationControlled* animation) {
    controlled_[animation] = animation;
    QAnimationGroup::addAnimation(animation);
}

void SequentialAnimationControlled::updateCurrentTime(int currentTime) {
    if (state() != QAbstractAnimation::Paused)
        return;
    QSequentialAnimationGroup::updateCurrentTime(currentTime);

    auto controlledMember = [this](QAbstractAnimation* member) -> PropertyAnimationControlled* {
        const auto found = controlled_.find(member);
        return found == controlled_.end() ? nullptr : found->second.data();
    };
    QAbstractAnimation* current = currentAnimation();
    const PropertyAnimationControlled* currentControlled = controlledMember(current);
    const QByteArray currentName = currentControlled ? currentControlled->propertyName() : QByteArray();
    for (int i = 0; i < animationCount(); ++i) {
        QAbstractAnimation* member = animationAt(i);
        if (member == current)
            continue;
        if (PropertyAnimationControlled* other = controlledMember(member))
            if (other->propertyName() != currentName)
                other->restoreTargetDefaultValue();
    }
}
