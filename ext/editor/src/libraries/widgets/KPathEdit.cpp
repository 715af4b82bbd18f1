#include "KPathEdit.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

namespace {

// The room a line edit leaves between its contents and its text.
const QMargins textInset(2, 1, 2, 1);

}  // namespace

KPathEdit::KPathEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &KPathEdit::updateToolTip);
}

QString KPathEdit::shownText() const {
    return hasFocus() ? text() : elided();
}

QRect KPathEdit::textArea() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins()) -
           textInset;
}

QString KPathEdit::elided() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, textArea().width());
}

void KPathEdit::updateToolTip() {
    setToolTip(elided() == text() ? QString() : text());
}

void KPathEdit::paintEvent(QPaintEvent* event) {
    const QString shown = shownText();
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(textArea(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

void KPathEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    updateToolTip();
}
