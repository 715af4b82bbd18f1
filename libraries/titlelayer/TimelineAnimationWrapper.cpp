#include <titlelayer/TimelineAnimationWrapper.h>

#include <QtCore/QAbstractAnimation>

#include <algorithm>

TimelineAnimationWrapper::TimelineAnimationWrapper(QAbstractAnimation* animation, QObject* parent)
    : QObject(parent), animation_(animation) {
    animation_->setParent(this);
}

TimelineAnimationWrapper::~TimelineAnimationWrapper() {
    if (animation_->state() != QAbstractAnimation::Stopped)
        animation_->stop();
}

void TimelineAnimationWrapper::setCurrentTime(int currentTime) {
    bool justStarted = false;
    if (animation_->state() == QAbstractAnimation::Stopped) {
        animation_->start(QAbstractAnimation::KeepWhenStopped);
        animation_->pause();
        justStarted = true;
    }
    const int duration = animation_->duration();
    int time = std::max(0, currentTime);
    if (duration >= 0)
        time = std::min(time, duration);
    if (justStarted || time != animation_->currentTime())
        animation_->setCurrentTime(time);
}
