#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class QTextDocument;

namespace Korvel::Util {

// Writes a running clock into a text document. At scene time t (clamped to
// [from, to]) the clock shows start + (t - from) milliseconds, or
// start - (t - from) when counting down (never below zero), formatted as a
// QTime with `format` (days wrap). The text replaces the document's text in
// the character format of its first character; the write stays out of the
// document's undo history.
class TimeUpdater : public QObject {
    Q_OBJECT
    Q_PROPERTY(int currentTime READ currentTime WRITE setCurrentTime)
public:
    TimeUpdater(int start, int from, int to, const QString& format, QTextDocument* document, bool reverse,
                QObject* parent = nullptr);

    int currentTime() const { return currentTime_; }
    void setCurrentTime(int time);

    // The clock text for scene time `time`.
    QString textAt(int time) const;

private:
    int start_;
    int from_;
    int to_;
    QString format_;
    QPointer<QTextDocument> document_;
    bool reverse_;
    int currentTime_;
};

}  // namespace Korvel::Util
