#include "KLineEdit.h"

#include "ElidedText.h"

KLineEdit::KLineEdit(QWidget* parent) : QLineEdit(parent) {}

QString KLineEdit::originalText() const {
    return KWidgets::fullText(stored_);
}

void KLineEdit::setOriginalText(const QString& text) {
    if (text == originalText())
        return;
    stored_ = KWidgets::embedLeftToRight(text);
    updateShownText();
    emit originalTextChanged(text);
}

void KLineEdit::updateShownText() {
    const auto shown = KWidgets::shownText(stored_, eliding_ && !focused_, fontMetrics(), width());
    setText(shown.text);
    setToolTip(shown.toolTip);
    setCursorPosition(0);
}

void KLineEdit::focusInEvent(QFocusEvent* event) {
    focused_ = true;
    updateShownText();
    QLineEdit::focusInEvent(event);
}

void KLineEdit::focusOutEvent(QFocusEvent* event) {
    focused_ = false;
    QLineEdit::focusOutEvent(event);
    setOriginalText(KWidgets::withoutDirectionMarks(text()));
    // An unedited text is not set again above, so show it elided here.
    updateShownText();
}

void KLineEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    updateShownText();
}
