#include "AdvancedComboView.h"

#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStyleOptionMenuItem>

AdvancedComboView::AdvancedComboView(QComboBox* combo, bool wide)
    : combo_(combo), wide_(wide) {
    if (wide)
        setTextElideMode(Qt::ElideNone);
}

void AdvancedComboView::paintEvent(QPaintEvent* event) {
    QStyleOptionComboBox comboOption;
    comboOption.initFrom(combo_);
    comboOption.editable = combo_->isEditable();
    if (combo_->style()->styleHint(QStyle::SH_ComboBox_Popup, &comboOption, combo_)) {
        QStyleOptionMenuItem menuOption;
        menuOption.initFrom(this);
        menuOption.palette = palette();
        menuOption.state = QStyle::State_None;
        menuOption.checkType = QStyleOptionMenuItem::NotCheckable;
        menuOption.menuRect = event->rect();
        menuOption.maxIconWidth = 0;
        menuOption.tabWidth = 0;
        QPainter painter(viewport());
        combo_->style()->drawControl(QStyle::CE_MenuEmptyArea, &menuOption, &painter, this);
    }
    QListView::paintEvent(event);
}

void AdvancedComboView::resizeEvent(QResizeEvent* event) {
    resizeContents(viewport()->width(), contentsSize().height());
    QListView::resizeEvent(event);
    if (!wide_)
        return;
    int width = sizeHintForColumn(combo_->modelColumn());
    if (verticalScrollBar()->maximum() != 0)
        width += verticalScrollBar()->width();
    setMinimumWidth(width);
}

void AdvancedComboView::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::LanguageChange:
        if (isVisible()) {
            combo_->hidePopup();
            combo_->showPopup();
        }
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
        QTimer::singleShot(0, this, [this] { setFlow(QListView::TopToBottom); });
        break;
    default:
        break;
    }
    QListView::changeEvent(event);
}

QStyleOptionViewItem AdvancedComboView::viewOptions() const {
    QStyleOptionViewItem option = QListView::viewOptions();
    option.showDecorationSelected = true;
    option.font = combo_->font();
    return option;
}
