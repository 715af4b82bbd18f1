#include "KTimeEdit.h"

#include "TimeFormats.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace {

const int kDayMSecs = 24 * 3600 * 1000;

int sectionUnit(QDateTimeEdit::Section section, int msecStep) {
    switch (section) {
    case QDateTimeEdit::MSecSection:
        return msecStep;
    case QDateTimeEdit::SecondSection:
        return 1000;
    case QDateTimeEdit::MinuteSection:
        return 60000;
    case QDateTimeEdit::HourSection:
        return 3600000;
    default:
        return 0;
    }
}

}  // namespace

KTimeEdit::KTimeEdit(QWidget* parent) : QTimeEdit(parent) {
    setWrapping(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &KTimeEdit::updateStyle);
}

QTime KTimeEdit::bounded(const QTime& time) const {
    return qBound(minimumTime(), time, maximumTime());
}

void KTimeEdit::setTime(const QTime& time) {
    QTimeEdit::setTime(bounded(time));
    updateStyle();
}

void KTimeEdit::setStyleTag(const QString& tag) {
    styleTag_ = tag;
    updateStyle();
}

void KTimeEdit::setDisplayFormatList(const QStringList& formats) {
    if (formats != displayFormats_)
        displayFormats_ = formats;
    updateStyle();
}

void KTimeEdit::stepBy(int steps) {
    const long long unit = sectionUnit(currentSection(), msecStep_);
    // Computed off the clock, so that any number of steps stops at the
    // ends of the day instead of wrapping.
    const long long target = time().msecsSinceStartOfDay() + static_cast<long long>(steps) * unit;
    const long long limited = std::clamp(target, 0LL, static_cast<long long>(kDayMSecs - 1));
    setTime(QTime::fromMSecsSinceStartOfDay(static_cast<int>(limited)));
}

void KTimeEdit::updateStyle() {
    if (!displayFormats_.isEmpty()) {
        const bool useMaximum = hasFocus() || property("forceMaxtimeFormat").toBool();
        const QTime reference = useMaximum ? maximumTime() : time();
        const QString format = KWidgets::leastLossTimeFormat(reference, displayFormats_);
        if (format != displayFormat()) {
            const int oldLength = text().length();
            const int oldPosition = lineEdit()->cursorPosition();
            setDisplayFormat(format);
            lineEdit()->setCursorPosition(oldPosition + text().length() - oldLength);
        }
    }
    if (styleTag_ == QLatin1String("shrinkWidth"))
        setFixedWidth(fontMetrics().horizontalAdvance(text()) + 4);
}

bool KTimeEdit::applyText(const QString& text) {
    const QTime typed = QTime::fromString(text, displayFormat());
    if (!typed.isValid())
        return false;
    setTime(typed);
    return true;
}

void KTimeEdit::keyPressEvent(QKeyEvent* event) {
    QLineEdit* edit = lineEdit();
    const int oldPosition = edit->cursorPosition();
    const QString oldText = text();
    QTimeEdit::keyPressEvent(event);
    const QString newText = text();

    if (newText.length() < oldText.length()) {
        int at = 0;
        while (at < newText.length() && newText.at(at) == oldText.at(at))
            ++at;
        QString filled = newText;
        filled.insert(at, QString(oldText.length() - newText.length(), QLatin1Char('0')));
        if (!applyText(filled))
            setTime(minimumTime());
        edit->setCursorPosition(at);
        return;
    }
    if (newText != oldText)
        return;

    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        if (oldPosition >= oldText.length())
            return;
        if (oldText.at(oldPosition).isDigit()) {
            QString overwritten = oldText;
            overwritten[oldPosition] = QLatin1Char(static_cast<char>('0' + (key - Qt::Key_0)));
            if (!applyText(overwritten))
                return;
        }
        const QString shown = text();
        int next = oldPosition + 1;
        while (next < shown.length() && !shown.at(next).isDigit())
            ++next;
        edit->setCursorPosition(std::min(next, static_cast<int>(shown.length())));
        edit->deselect();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        edit->deselect();
        clearFocus();
        emit EnterPressed();
    }
}

void KTimeEdit::focusInEvent(QFocusEvent* event) {
    setFocusPolicy(Qt::WheelFocus);
    QTimeEdit::focusInEvent(event);
    updateStyle();
}

void KTimeEdit::focusOutEvent(QFocusEvent* event) {
    setFocusPolicy(Qt::StrongFocus);
    QAbstractSpinBox::focusOutEvent(event);
    updateStyle();
}

void KTimeEdit::wheelEvent(QWheelEvent* event) {
    if (focusPolicy() == Qt::StrongFocus) {
        event->ignore();
        return;
    }
    QTimeEdit::wheelEvent(event);
}

void KTimeEdit::showEvent(QShowEvent* event) {
    updateStyle();
    QTimeEdit::showEvent(event);
}
