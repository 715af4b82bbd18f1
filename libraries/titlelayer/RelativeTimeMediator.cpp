#include <titlelayer/RelativeTimeMediator.h>

#include <QtCore/QTimeLine>

#include <algorithm>
#include <climits>

RelativeTimeMediator::RelativeTimeMediator(QObject* parent) : QObject(parent) {}

RelativeTimeMediator::RelativeTimeMediator(const QTimeLine* timeline, QObject* parent) : QObject(parent) {
    if (timeline)
        connect(timeline, &QTimeLine::frameChanged, this, &RelativeTimeMediator::setCurrentTime);
}

void RelativeTimeMediator::setRelativeRange(int start, int end) {
    start_ = start;
    end_ = end;
}

QPair<int, int> RelativeTimeMediator::range() const { return {start_, end_}; }

void RelativeTimeMediator::setCurrentTime(int currentTime) {
    emit sourceTimeChanged(currentTime);
    // Computed in 64 bits: the range may span more than an int holds.
    const long long length = std::clamp((long long)end_ - start_, 0LL, (long long)INT_MAX);
    const long long relative = std::clamp((long long)currentTime - start_, 0LL, length);
    emit timeChanged(int(relative));
}
