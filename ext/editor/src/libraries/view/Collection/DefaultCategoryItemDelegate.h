#pragma once

#include <QtWidgets/QStyledItemDelegate>

class CollectionStyle;

// Paints a category row as usual and marks a new category with the
// style's new-category picture after its text. Creates no editors.
class DefaultCategoryItemDelegate : public QStyledItemDelegate {
public:
    DefaultCategoryItemDelegate(const CollectionStyle* style, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

private:
    const CollectionStyle* style_;
};
