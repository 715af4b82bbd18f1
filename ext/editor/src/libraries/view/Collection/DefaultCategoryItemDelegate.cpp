#include "view/Collection/DefaultCategoryItemDelegate.h"

#include "view/Collection/CategoryRoles.h"
#include "view/Collection/CollectionStyle.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

DefaultCategoryItemDelegate::DefaultCategoryItemDelegate(const CollectionStyle* style, QObject* parent)
    : QStyledItemDelegate(parent), style_(style) {}

void DefaultCategoryItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    if (!style_ || !index.data(EditorCollection::NewCategoryRole).toBool())
        return;
    const QPixmap badge = style_->newItemPixmap();
    if (badge.isNull())
        return;
    QStyleOptionViewItem text = option;
    initStyleOption(&text, index);
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &text, option.widget);
    const int textWidth = text.fontMetrics.horizontalAdvance(text.text);
    const QSize size(style_->newItemWidth() > 0 ? style_->newItemWidth() : badge.width(),
                     style_->newItemHeight() > 0 ? style_->newItemHeight() : badge.height());
    const QRect target(QPoint(textRect.left() + textWidth + 4, textRect.center().y() - size.height() / 2), size);
    painter->drawPixmap(target, badge);
}

QWidget* DefaultCategoryItemDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const {
    return nullptr;
}
