#include "KLabel.h"

#include "ElidedText.h"

const char* const KLabel::CLICKABLE = "clickable";

KLabel::KLabel(QWidget* parent) : QLabel(parent), stored_(QStringLiteral("KLabel")) {
    setText(stored_);
}

QString KLabel::originalText() const {
    return KWidgets::fullText(stored_);
}

void KLabel::setOriginalText(const QString& text) {
    if (text == originalText())
        return;
    stored_ = KWidgets::embedLeftToRight(text);
    updateShownText();
    emit originalTextChanged(text);
}

void KLabel::setEliding(bool on) {
    if (on == eliding_)
        return;
    eliding_ = on;
    updateShownText();
}

void KLabel::updateShownText() {
    const auto shown = KWidgets::shownText(stored_, eliding_, fontMetrics(), width() - 2 * frameWidth());
    setText(shown.text);
    setToolTip(shown.toolTip);
}

void KLabel::mousePressEvent(QMouseEvent* event) {
    if (clickable_)
        emit clicked();
    QLabel::mousePressEvent(event);
}

void KLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    updateShownText();
}
