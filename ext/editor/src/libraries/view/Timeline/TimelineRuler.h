#pragma once

#include <interface/Composition/View.h>
#include <interface/Ruler/View.h>
#include <interface/Timeline/View.h>

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPixmap>
#include <QtWidgets/QFrame>

#include <utility>

class QScrollBar;
class TimelineStyle;

// The time strip above the tracks: ticks and time labels at the zoom of the
// timeline view, the beat marks of the ruler object and the playhead
// picker. A click or drag moves the playhead, scrolling the timeline at the
// edges; its menu clears the beats of all clips. It follows the view's
// horizontal scroll bar and scale, so its marks stand over the clips.
class TimelineRuler : public QFrame,
                      private Timeline::View,
                      private Ruler::View,
                      private Composition::View {
    Q_OBJECT
    Q_PROPERTY(int bigTickSize READ bigTickSize WRITE setBigTickSize)
    Q_PROPERTY(int smallTickSize READ smallTickSize WRITE setSmallTickSize)
    Q_PROPERTY(int ticksCount READ ticksCount WRITE setTicksCount)
    Q_PROPERTY(QFont textFont READ textFont WRITE setTextFont)
    Q_PROPERTY(QColor ticksColor READ ticksColor WRITE setTicksColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QPixmap markerIndicator READ markerIndicator WRITE setMarkerIndicator)
    Q_PROPERTY(QColor delimiterLineColor READ delimiterLineColor WRITE setDelimiterLineColor)
    Q_PROPERTY(int autoscrollMargin READ autoscrollMargin WRITE setAutoscrollMargin)
    Q_PROPERTY(int autoscrollSpeed READ autoscrollSpeed WRITE setAutoscrollSpeed)
    Q_PROPERTY(QPixmap beatIndicator READ beatIndicator WRITE setBeatIndicator)
    Q_PROPERTY(QPixmap beatSelectedIndicator READ beatSelectedIndicator WRITE setBeatSelectedIndicator)

public:
    explicit TimelineRuler(QWidget* parent);
    ~TimelineRuler() override;

    // Follow the timeline and the ruler object locally, and tell the ruler
    // object which timeline it marks.
    void setObject(const Timeline::Object* timeline);
    void setRuler(const Ruler::Object* ruler);
    // Every scroll repaints the ruler.
    void setScrollBar(QScrollBar* scrollBar);
    void setStyle(const TimelineStyle* style) { this->style = style; }
    void setPosition(qint64 ms);

    // The pixel of the time axis at the ruler's left edge: time t stands at
    // t / scale - leftOffset().
    int leftOffset() const;
    QRect pickerRect() const;
    // Moves the playhead to the time under x (ruler pixels), scrolling at
    // the edges.
    void changePosition(int x);

    int beginPadding() const { return padding; }
    int leftMargin() const { return margin; }
    double scaleFactor() const { return msPerPixel; }
    qlonglong bigIntervalTime() const { return bigInterval; }

    int bigTickSize() const { return bigTick; }
    int smallTickSize() const { return smallTick; }
    int ticksCount() const { return ticks; }
    QFont textFont() const { return font; }
    QColor ticksColor() const { return tickColor; }
    QColor textColor() const { return labelColor; }
    QPixmap markerIndicator() const { return marker; }
    QColor delimiterLineColor() const { return delimiterColor; }
    int autoscrollMargin() const { return scrollMargin; }
    int autoscrollSpeed() const { return scrollSpeed; }
    QPixmap beatIndicator() const { return beat; }
    QPixmap beatSelectedIndicator() const { return selectedBeat; }

    void setBigTickSize(int value) { bigTick = value; }
    void setSmallTickSize(int value) { smallTick = value; }
    void setTicksCount(int value) { ticks = value; }
    void setTextFont(const QFont& value) { font = value; }
    void setTicksColor(const QColor& value) { tickColor = value; }
    void setTextColor(const QColor& value) { labelColor = value; }
    void setMarkerIndicator(const QPixmap& value) { marker = value; }
    void setDelimiterLineColor(const QColor& value) { delimiterColor = value; }
    void setAutoscrollMargin(int value) { scrollMargin = value; }
    void setAutoscrollSpeed(int value) { scrollSpeed = value; }
    void setBeatIndicator(const QPixmap& value) { beat = value; }
    void setBeatSelectedIndicator(const QPixmap& value) { selectedBeat = value; }

signals:
    void focusRequested();

public slots:
    void setBeginPadding(int padding);
    void setLeftMargin(int margin);
    void setScaleFactor(double msPerPixel);
    void setBigIntervalTime(qlonglong interval);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    void rulerChanged(const Ruler::Object* ruler) override;
    using Ruler::View::rulerChanged;
    void timelineChanged(const Timeline::Object* timeline) override;
    using Timeline::View::timelineChanged;
    void markerChanged() override;
    void markerAdded() override;
    void markerRemoved() override;

private:
    const Timeline::Object* followedTimeline() const;
    const Ruler::Object* followedRuler() const;
    const Composition::Marker* followedMarker() const;
    // The ruler object marks the followed timeline.
    void linkRuler();
    // The composition's time bounds for the playhead.
    std::pair<qint64, qint64> positionRange() const;
    void paintTicks(QPainter& painter, int offset);
    void paintBeats(QPainter& painter, int offset);
    void showResizeCursor();

    int bigTick = 15;
    int smallTick = 5;
    int ticks = 5;
    QFont font;
    QColor tickColor;
    QColor labelColor;
    QPixmap marker;
    QColor delimiterColor;
    int scrollMargin = 10;
    int scrollSpeed = 30;
    QPixmap beat;
    QPixmap selectedBeat;

    int padding = 0;
    int margin = 0;
    QScrollBar* scrollBar = nullptr;
    double msPerPixel = 50.0;
    qlonglong bigInterval = 5000;
    const TimelineStyle* style = nullptr;
    qint64 position = 0;
    bool dragging = false;
    const Composition::Object* composition = nullptr;
};
