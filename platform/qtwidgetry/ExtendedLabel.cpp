#include "qtwidgetry/ExtendedLabel.h"

#include <QtGui/QFontMetrics>

namespace Korvel::Gui {

ExtendedLabel::ExtendedLabel(QWidget* parent) : QLabel(parent) {}

void ExtendedLabel::SetOriginalText(const QString& text) {
    original_ = text;
    fit();
}

QSize ExtendedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void ExtendedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void ExtendedLabel::fit() {
    setText(fontMetrics().elidedText(original_, Qt::ElideRight, contentsRect().width()));
}

}  // namespace Korvel::Gui
