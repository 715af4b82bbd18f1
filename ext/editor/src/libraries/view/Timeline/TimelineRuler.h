#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPixmap>
#include <QtWidgets/QFrame>

class QScrollBar;
class TimelineStyle;
namespace Ruler {
class Object;
}
namespace Timeline {
class Object;
}

// The time strip above the tracks. It keeps its look from the style sheet
// and the scale, scroll bar and objects that the timeline widget gives it.
class TimelineRuler : public QFrame {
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

    void setObject(const Timeline::Object* timeline) { this->timeline = timeline; }
    void setRuler(const Ruler::Object* ruler) { this->ruler = ruler; }
    void setScrollBar(QScrollBar* scrollBar) { this->scrollBar = scrollBar; }
    void setStyle(const TimelineStyle* style) { this->style = style; }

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
    void setBeginPadding(int padding) { this->padding = padding; }
    void setLeftMargin(int margin) { this->margin = margin; }
    void setScaleFactor(double msPerPixel) { this->msPerPixel = msPerPixel; }
    void setBigIntervalTime(qlonglong interval) { bigInterval = interval; }

private:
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
    const Timeline::Object* timeline = nullptr;
    const Ruler::Object* ruler = nullptr;
};
