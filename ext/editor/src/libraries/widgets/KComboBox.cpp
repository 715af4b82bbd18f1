#include "KComboBox.h"

#include "AdvancedComboView.h"

#include <QtGui/QWheelEvent>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStylePainter>

KComboBox::KComboBox(QWidget* parent) : QComboBox(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setView(new AdvancedComboView(this, true));
}

void KComboBox::setMouseWheelEnabled(bool on) {
    if (on == mouseWheelEnabled_)
        return;
    mouseWheelEnabled_ = on;
    emit mouseWheelEnabledChanged();
}

void KComboBox::setWidePopupEnabled(bool on) {
    if (on == widePopupEnabled_)
        return;
    widePopupEnabled_ = on;
    // The combo box disposes of the list it replaces.
    setView(new AdvancedComboView(this, on));
    emit widePopupEnabledChanged();
}

void KComboBox::setEliding(bool on) {
    if (on == eliding_)
        return;
    eliding_ = on;
    emit elidingChanged();
}

void KComboBox::setDisplayText(const QString& text) {
    if (text == displayText_)
        return;
    displayText_ = text;
    emit displayTextChanged();
    update();
}

void KComboBox::setCustomPopup(QWidget* popup) {
    customPopup_ = popup;
}

QSize KComboBox::minimumSizeHint() const {
    QSize hint = QComboBox::minimumSizeHint();
    if (displayText_.isEmpty())
        return hint;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect frame = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxFrame, this);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    hint.setWidth(fontMetrics().horizontalAdvance(displayText_) + frame.width() - field.width() + 10);
    return hint;
}

void KComboBox::showPopup() {
    if (!customPopup_) {
        QComboBox::showPopup();
        return;
    }
    customPopup_->show();
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    if (customPopup_->height() < topLeft.y())
        customPopup_->move(topLeft.x(), topLeft.y() - customPopup_->height());
    else
        customPopup_->move(topLeft.x(), topLeft.y() + height());
}

void KComboBox::hidePopup() {
    if (customPopup_)
        customPopup_->hide();
    else
        QComboBox::hidePopup();
}

void KComboBox::wheelEvent(QWheelEvent* event) {
    if (mouseWheelEnabled_)
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

void KComboBox::paintEvent(QPaintEvent* event) {
    if (!eliding_ && displayText_.isEmpty()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (!displayText_.isEmpty()) {
        option.currentText = displayText_;
    } else {
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        const QString full = currentText();
        option.currentText = fontMetrics().elidedText(full, Qt::ElideRight, field.width());
        setToolTip(option.currentText != full ? full : QString());
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
