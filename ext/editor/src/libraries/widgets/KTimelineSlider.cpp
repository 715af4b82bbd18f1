#include "KTimelineSlider.h"

#include "KSliderThumb.h"
#include "TimeFormats.h"

#include <QtCore/QTime>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <cmath>

struct KTimelineSlider::Impl {
    long long startTime = 0;
    long long endTime = 0;
    long long leftBound = -1;
    long long rightBound = -1;
    long long time = 0;
    BoundingMode mode = ZoomToBounds;
    QString styleTag;
    QStringList displayFormats;

    bool hasLeft() const { return leftBound >= 0; }
    bool hasRight() const { return rightBound >= 0; }
    // The ends of the time range that the slider's length shows.
    long long low() const { return hasLeft() && mode == ZoomToBounds ? leftBound : startTime; }
    long long high() const { return hasRight() && mode == ZoomToBounds ? rightBound : endTime; }
};

KTimelineSlider::KTimelineSlider(QWidget* parent)
    : KSlider(parent), d(std::make_unique<Impl>()) {
    connect(this, &KTimelineSlider::sliderMoved, this, &KTimelineSlider::updateTime);
    connect(this, &KTimelineSlider::valueChanged, this, &KTimelineSlider::updateTime);
    setRange(0, 1000);
    setMouseTracking(true);
}

KTimelineSlider::~KTimelineSlider() = default;

void KTimelineSlider::setTimeRange(long long start, long long end) {
    setStartTime(start);
    setEndTime(end);
}

long long KTimelineSlider::startTime() const {
    return d->startTime;
}

long long KTimelineSlider::endTime() const {
    return d->endTime;
}

void KTimelineSlider::setStartTime(long long start) {
    if (start == d->startTime)
        return;
    d->startTime = start;
    remap();
}

void KTimelineSlider::setEndTime(long long end) {
    if (end == d->endTime)
        return;
    d->endTime = end;
    remap();
}

void KTimelineSlider::remap() {
    if (KSliderThumb* thumb = defaultThumb()) {
        if (d->hasLeft())
            thumb->setMinimum(time2position(d->leftBound));
        if (d->hasRight())
            thumb->setMaximum(time2position(d->rightBound));
    }
    setValue(time2position(d->time));
}

void KTimelineSlider::setBoundRange(long long left, long long right) {
    setLeftBound(left);
    setRightBound(right);
}

long long KTimelineSlider::leftBound() const {
    return d->leftBound;
}

void KTimelineSlider::setLeftBound(long long left) {
    if (left == d->leftBound)
        return;
    d->leftBound = left;
    if (KSliderThumb* thumb = defaultThumb())
        thumb->setMinimum(time2position(left));
    setValue(time2position(d->time));
}

long long KTimelineSlider::rightBound() const {
    return d->rightBound;
}

void KTimelineSlider::setRightBound(long long right) {
    if (right == d->rightBound)
        return;
    d->rightBound = right;
    if (KSliderThumb* thumb = defaultThumb())
        thumb->setMaximum(time2position(right));
    setValue(time2position(d->time));
}

void KTimelineSlider::removeBoundRange() {
    d->leftBound = -1;
    d->rightBound = -1;
    if (KSliderThumb* thumb = defaultThumb()) {
        thumb->setMinimum(minimum());
        thumb->setMaximum(maximum());
    }
}

KTimelineSlider::BoundingMode KTimelineSlider::boundingMode() const {
    return d->mode;
}

void KTimelineSlider::setBoundingMode(BoundingMode mode) {
    d->mode = mode;
}

long long KTimelineSlider::time() const {
    return d->time;
}

void KTimelineSlider::setTime(long long t) {
    setValue(time2position(t));
}

int KTimelineSlider::time2position(long long t) const {
    t = std::max(std::min(t, d->endTime), d->startTime);
    if (d->hasLeft())
        t = std::max(t, d->leftBound);
    if (d->hasRight())
        t = std::min(t, d->rightBound);
    const long long lo = d->low();
    const long long hi = d->high();
    if (hi == lo)
        return 0;
    const double ratio = static_cast<double>(t - lo) / static_cast<double>(hi - lo);
    return minimum() + static_cast<int>(std::trunc(ratio * (maximum() - minimum()) + 0.5));
}

long long KTimelineSlider::position2time(int position) const {
    position = std::clamp(position, minimum(), maximum());
    if (KSliderThumb* thumb = defaultThumb()) {
        if (d->hasLeft() && position == thumb->minimum())
            return d->leftBound;
        if (d->hasRight() && position == thumb->maximum())
            return d->rightBound;
    }
    const long long lo = d->low();
    if (maximum() == minimum())
        return lo;
    const double ratio = static_cast<double>(position - minimum()) / (maximum() - minimum());
    return lo + static_cast<long long>(std::trunc(ratio * static_cast<double>(d->high() - lo) + 0.5));
}

QString KTimelineSlider::styleTag() const {
    return d->styleTag;
}

void KTimelineSlider::setStyleTag(const QString& tag) {
    d->styleTag = tag;
}

QStringList KTimelineSlider::displayFormatList() const {
    return d->displayFormats;
}

void KTimelineSlider::setDisplayFormatList(const QStringList& formats) {
    d->displayFormats = formats;
}

void KTimelineSlider::reset() {
    {
        const QSignalBlocker blocker(this);
        setValue(0);
    }
    d->time = 0;
}

void KTimelineSlider::updateTime(int position) {
    const long long t = position2time(position);
    if (t == d->time)
        return;
    d->time = t;
    emit timeChanged(t);
}

void KTimelineSlider::mouseMoveEvent(QMouseEvent* event) {
    const int length = width() - 2 * grooveOffset();
    const int along = event->pos().x() - grooveOffset();
    double ratio = 0;
    if (length > 0)
        ratio = along > length ? 1.0 : along < 0 ? 0.0 : static_cast<double>(along) / length;
    const double span = static_cast<double>(d->high() - d->low());
    const QTime tip = QTime(0, 0).addSecs(static_cast<int>(std::trunc(ratio * span / 1000)));
    const QString format = d->displayFormats.isEmpty()
                               ? QStringLiteral("hh:mm:ss")
                               : KWidgets::leastLossTimeFormat(tip, d->displayFormats);
    QToolTip::showText(event->globalPos(), tip.toString(format), this, rect());
    KSlider::mouseMoveEvent(event);
}
