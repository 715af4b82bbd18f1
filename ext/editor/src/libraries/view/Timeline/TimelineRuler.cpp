#include "view/Timeline/TimelineRuler.h"

#include "view/Timeline/FollowComposition.h"
#include "view/Timeline/Format.h"
#include "view/Timeline/TimelineStyle.h"

#include <interface/BeatDetection/Object.h>
#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Ruler/Object.h>
#include <interface/Timeline/Object.h>

#include <QtGui/QContextMenuEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <vector>

TimelineRuler::TimelineRuler(QWidget* parent) : PubSub::Agent("TimelineRuler"), QFrame(parent) {
    setAttribute(Qt::WA_MouseTracking);
}

TimelineRuler::~TimelineRuler() = default;

const Timeline::Object* TimelineRuler::followedTimeline() const {
    const auto& followed = Message::View<Timeline::Object>::objects;
    return followed.empty() ? nullptr : followed.begin()->first;
}

const Ruler::Object* TimelineRuler::followedRuler() const {
    const auto& followed = Message::View<Ruler::Object>::objects;
    return followed.empty() ? nullptr : followed.begin()->first;
}

const Composition::Marker* TimelineRuler::followedMarker() const {
    if (!composition || !composition->marker || !markerIsObserved(composition->marker))
        return nullptr;
    return composition->marker;
}

void TimelineRuler::setScrollBar(QScrollBar* bar) {
    if (scrollBar)
        disconnect(scrollBar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    scrollBar = bar;
    if (scrollBar)
        connect(scrollBar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

void TimelineRuler::setObject(const Timeline::Object* timeline) {
    if (const Timeline::Object* followed = followedTimeline())
        timelineForget(followed);
    if (timeline)
        timelineObserve(timeline);
    linkRuler();
}

void TimelineRuler::setRuler(const Ruler::Object* ruler) {
    if (const Ruler::Object* followed = followedRuler())
        rulerForget(followed);
    if (ruler)
        rulerObserve(ruler);
    linkRuler();
}

void TimelineRuler::linkRuler() {
    const Ruler::Object* ruler = followedRuler();
    const Timeline::Object* timeline = followedTimeline();
    if (!ruler || ruler->timeline == timeline)
        return;
    auto chain = Message::View<Ruler::Object>::change(ruler);
    chain->timeline = timeline;
}

void TimelineRuler::setBeginPadding(int value) {
    padding = value;
    update();
}

void TimelineRuler::setLeftMargin(int value) {
    margin = value;
    update();
}

void TimelineRuler::setScaleFactor(double value) {
    msPerPixel = value;
    update();
}

void TimelineRuler::setBigIntervalTime(qlonglong value) {
    bigInterval = value;
    update();
}

void TimelineRuler::setPosition(qint64 ms) {
    position = ms;
    update();
}

int TimelineRuler::leftOffset() const {
    if (!scrollBar)
        return 0;
    if (scrollBar->minimum() == scrollBar->maximum())
        return -padding;
    const int offset = scrollBar->value() + margin;
    return offset == 0 ? -padding : offset;
}

QRect TimelineRuler::pickerRect() const {
    const int w = marker.width();
    const int left = static_cast<int>(static_cast<double>(position) / msPerPixel) - leftOffset() - w / 2;
    return QRect(left, 0, w, height());
}

void TimelineRuler::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::TextAntialiasing | QPainter::Antialiasing);
    painter.setFont(font);
    const int offset = leftOffset();
    paintTicks(painter, offset);
    if (followedRuler())
        paintBeats(painter, offset);

    painter.save();
    painter.setPen(delimiterColor);
    const QRect area = event->rect();
    painter.drawLine(area.left(), area.top(), area.left(), area.top() + area.height());
    painter.restore();

    if (followedMarker()) {
        painter.save();
        const QRect picker = pickerRect();
        painter.drawPixmap(picker.left(), 0, marker);
        if (style)
            painter.setPen(style->markerBackgroundColor());
        const int x = (picker.left() + picker.right()) / 2;
        painter.drawLine(x, (picker.top() + picker.bottom()) / 2, x, height() - 1);
        painter.restore();
    }
    event->accept();
}

void TimelineRuler::paintTicks(QPainter& painter, int offset) {
    const qint64 step = bigInterval / ticks;
    if (step <= 0 || msPerPixel <= 0)
        return;
    const qint64 start = static_cast<qint64>(offset * msPerPixel);
    const qint64 end = static_cast<qint64>(width() * msPerPixel + static_cast<double>(start));
    const int bottom = height() - 1;
    const int baseline = QFontMetrics(QWidget::font()).height() / 2 + 4;
    const bool withMilliseconds = bigInterval < 1000;
    for (qint64 t = (start / step - ticks) * step; t < end; t += step) {
        const bool big = t % bigInterval == 0;
        const int x = static_cast<int>(static_cast<qint64>(static_cast<double>(t) / msPerPixel + 0.5)) - offset;
        painter.setPen(tickColor);
        painter.drawLine(x, bottom, x, bottom - (big ? bigTick : smallTick));
        painter.setPen(labelColor);
        if (big)
            painter.drawText(x + 2, baseline, Format::formatFull(t, withMilliseconds));
    }
}

void TimelineRuler::paintBeats(QPainter& painter, int offset) {
    const std::map<long long, bool>& beats = followedRuler()->beats;
    // Only the beats whose marks may reach into the ruler.
    const double reach = std::max(beat.width(), selectedBeat.width()) * msPerPixel;
    const auto first = beats.lower_bound(static_cast<long long>(offset * msPerPixel - reach));
    const auto last = beats.upper_bound(static_cast<long long>((offset + width()) * msPerPixel + reach));
    painter.save();
    for (const bool selected : {false, true}) {
        const QPixmap& picture = selected ? selectedBeat : beat;
        for (auto it = first; it != last; ++it) {
            if (it->second != selected)
                continue;
            const int x = static_cast<int>(static_cast<qint64>(static_cast<double>(it->first) / msPerPixel + 0.5)) -
                          offset - picture.width() / 2;
            painter.drawPixmap(x, height() - 1 - picture.height(), picture);
        }
    }
    painter.restore();
}

std::pair<qint64, qint64> TimelineRuler::positionRange() const {
    if (composition->range)
        return {composition->range->from, composition->range->to};
    // Without its range a composition spans from 0 to the end of its ranges.
    qint64 length = 0;
    for (const Composition::Range* range : composition->ranges)
        length = std::max<qint64>(length, range->to);
    return {0, length};
}

void TimelineRuler::changePosition(int x) {
    const Composition::Marker* playhead = followedMarker();
    if (!playhead)
        return;
    const int edge = scrollMargin;
    if (x > edge) {
        if (x >= width() - edge) {
            if (scrollBar)
                scrollBar->setValue(scrollBar->value() + scrollSpeed);
            x = width() - edge;
        }
    } else {
        if (leftOffset() >= edge)
            x = edge;
        if (scrollBar)
            scrollBar->setValue(scrollBar->value() - scrollSpeed);
    }
    const auto [from, to] = positionRange();
    qint64 t = static_cast<qint64>((x + leftOffset()) * msPerPixel);
    t = std::max(std::min(t, to), from);
    position = t;
    {
        auto chain = Message::View<Composition::Marker>::change(playhead);
        chain->position = t;
        chain->user = true;
    }
    update();
}

void TimelineRuler::showResizeCursor() {
    const QCursor* current = QApplication::overrideCursor();
    if (!current || current->shape() != Qt::SizeHorCursor)
        QApplication::setOverrideCursor(Qt::SizeHorCursor);
}

void TimelineRuler::mousePressEvent(QMouseEvent* event) {
    changePosition(event->localPos().toPoint().x());
    dragging = true;
    QApplication::setOverrideCursor(Qt::SizeHorCursor);
}

void TimelineRuler::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->localPos().toPoint();
    if (dragging || pickerRect().contains(at))
        showResizeCursor();
    else
        QApplication::restoreOverrideCursor();
    if (event->buttons() & Qt::LeftButton)
        changePosition(at.x());
}

void TimelineRuler::mouseReleaseEvent(QMouseEvent*) {
    emit focusRequested();
    dragging = false;
    QApplication::restoreOverrideCursor();
}

bool TimelineRuler::event(QEvent* event) {
    if (event->type() == QEvent::Leave && !dragging)
        QApplication::restoreOverrideCursor();
    return QFrame::event(event);
}

void TimelineRuler::contextMenuEvent(QContextMenuEvent* event) {
    const Timeline::Object* timeline = followedTimeline();
    std::vector<const Timeline::Clip*> withBeats;
    if (timeline)
        for (const auto& entry : timeline->clips)
            if (entry.first->rhythm)
                withBeats.push_back(entry.first);
    if (withBeats.empty()) {
        QFrame::contextMenuEvent(event);
        return;
    }
    QMenu menu;
    QAction* clear = menu.addAction(tr("Clear beats"));
    if (menu.exec(event->globalPos()) == clear)
        for (const Timeline::Clip* clip : withBeats) {
            auto chain = clipChange(clip);
            chain->rhythm = nullptr;
        }
    QApplication::restoreOverrideCursor();
    dragging = false;
    QFrame::contextMenuEvent(event);
}

void TimelineRuler::rulerChanged(const Ruler::Object*) {
    update();
}

void TimelineRuler::markerAdded() {
    update();
}

void TimelineRuler::markerRemoved() {
    update();
}

void TimelineRuler::markerChanged() {
    if (const Composition::Marker* playhead = followedMarker())
        position = playhead->position;
    update();
}

void TimelineRuler::timelineChanged(const Timeline::Object* timeline) {
    followComposition(*this, composition, timeline->composition);
}
