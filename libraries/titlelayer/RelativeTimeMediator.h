#pragma once

#include <titlelayer/TitleLayerExport.h>

#include <QtCore/QObject>
#include <QtCore/QPair>

class QTimeLine;

// Maps a source clock (a scene's time line, in milliseconds) into the time
// range of one animated element. Every source time is passed on as a time
// relative to the range start, held at 0 before the range and at the range's
// length after it, so that whatever is driven by timeChanged depends only on
// the source time and never on the times shown before.
class TITLELAYER_EXPORT RelativeTimeMediator : public QObject {
    Q_OBJECT
public:
    explicit RelativeTimeMediator(QObject* parent);
    // A null time line gives a mediator moved only by setCurrentTime calls;
    // otherwise the time line's frame number is the source time.
    RelativeTimeMediator(const QTimeLine* timeline, QObject* parent);

    void setRelativeRange(int start, int end);
    QPair<int, int> range() const;

public slots:
    void setCurrentTime(int currentTime);

signals:
    void timeChanged(int relativeTime);
    void sourceTimeChanged(int sourceTime);

private:
    int start_ = 0;
    int end_ = 0;
};
