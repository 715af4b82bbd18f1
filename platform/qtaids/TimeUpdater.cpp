#include "TimeUpdater.h"

#include <QtCore/QTime>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <algorithm>

namespace Korvel::Util {

namespace {

constexpr long long kDay = 24LL * 60 * 60 * 1000;

}  // namespace

TimeUpdater::TimeUpdater(int start, int from, int to, const QString& format, QTextDocument* document, bool reverse,
                         QObject* parent)
    : QObject(parent),
      start_(start),
      from_(from),
      to_(std::max(from, to)),
      format_(format),
      document_(document),
      reverse_(reverse),
      currentTime_(from) {}

QString TimeUpdater::textAt(int time) const {
    const long long passed = std::clamp(time, from_, to_) - from_;
    const long long value = std::max(0LL, reverse_ ? start_ - passed : start_ + passed);
    return QTime(0, 0).addMSecs(int(value % kDay)).toString(format_);
}

void TimeUpdater::setCurrentTime(int time) {
    currentTime_ = time;
    if (!document_)
        return;
    const QString text = textAt(time);
    if (document_->toPlainText() == text)
        return;

    QTextCursor first(document_);
    first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    const QTextCharFormat format = first.charFormat();

    const bool undo = document_->isUndoRedoEnabled();
    document_->setUndoRedoEnabled(false);
    QTextCursor all(document_);
    all.select(QTextCursor::Document);
    all.insertText(text, format);
    document_->setUndoRedoEnabled(undo);
}

}  // namespace Korvel::Util
