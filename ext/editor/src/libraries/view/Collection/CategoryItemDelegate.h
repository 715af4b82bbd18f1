#pragma once

#include <QtCore/QMap>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>
#include <QtWidgets/QStyledItemDelegate>

class CategoryItemWidget;

// The delegate of a downloadable collection's category list: every row gets
// a CategoryItemWidget as its persistent editor, which shows the name and
// the download state; the delegate paints only background and selection.
// A click on a row's download button becomes a dataChanged of that row
// naming only the download-request role.
class CategoryItemDelegate : public QStyledItemDelegate {
public:
    explicit CategoryItemDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    mutable QSize cachedSizeHint_{-1, -1};
    mutable QMap<QPersistentModelIndex, QPointer<CategoryItemWidget>> editors_;
};
