#pragma once

#include "KSlider.h"

#include <QtCore/QStringList>

// A KSlider over a span of media time in milliseconds: positions 0 to 1000
// map to the shown time range, a bound sub-range may narrow the movable
// part, and the time under the pointer shows in a tooltip.
class KTimelineSlider : public KSlider {
    Q_OBJECT
    Q_PROPERTY(qlonglong startTime READ startTime WRITE setStartTime)
    Q_PROPERTY(qlonglong endTime READ endTime WRITE setEndTime)
    Q_PROPERTY(qlonglong leftBound READ leftBound WRITE setLeftBound)
    Q_PROPERTY(qlonglong rightBound READ rightBound WRITE setRightBound)
    Q_PROPERTY(qlonglong time READ time WRITE setTime NOTIFY timeChanged)
    Q_PROPERTY(QString styleTag READ styleTag WRITE setStyleTag)
    Q_PROPERTY(QStringList displayFormatList READ displayFormatList WRITE setDisplayFormatList)

public:
    enum BoundingMode {
        ZoomToBounds = 0,   // the bound sub-range fills the slider
        LimitToBounds = 1,  // the whole range shows; the bounds hold the default thumb
    };
    Q_ENUM(BoundingMode)

    explicit KTimelineSlider(QWidget* parent = nullptr);
    ~KTimelineSlider() override;

    void setTimeRange(long long start, long long end);
    long long startTime() const;
    void setStartTime(long long start);
    long long endTime() const;
    void setEndTime(long long end);

    // A negative bound means none.
    void setBoundRange(long long left, long long right);
    long long leftBound() const;
    void setLeftBound(long long left);
    long long rightBound() const;
    void setRightBound(long long right);
    void removeBoundRange();

    BoundingMode boundingMode() const;
    void setBoundingMode(BoundingMode mode);

    long long time() const;
    // Moves to the position of `t`; the stored time becomes that position's.
    void setTime(long long t);

    int time2position(long long t) const;
    long long position2time(int position) const;

    QString styleTag() const;
    void setStyleTag(const QString& tag);
    QStringList displayFormatList() const;
    void setDisplayFormatList(const QStringList& formats);

    void reset();

signals:
    void timeChanged(long long time);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void updateTime(int position);

private:
    // Re-maps the default thumb's limits and the value after the time range changed.
    void remap();

    struct Impl;
    std::unique_ptr<Impl> d;
};
