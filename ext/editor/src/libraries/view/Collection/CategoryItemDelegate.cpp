#include "view/Collection/CategoryItemDelegate.h"

#include "view/Collection/CategoryItemWidget.h"
#include "view/Collection/CategoryRoles.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

CategoryItemDelegate::CategoryItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* CategoryItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const {
    auto* editor = new CategoryItemWidget(index, parent);
    connect(editor, &CategoryItemWidget::downloadRequested, this, &CategoryItemDelegate::commitData);
    cachedSizeHint_ = editor->sizeHint();
    editors_[QPersistentModelIndex(index)] = editor;
    return editor;
}

void CategoryItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* row = qobject_cast<CategoryItemWidget*>(editor); row && index.isValid())
        row->updateState();
}

void CategoryItemDelegate::setModelData(QWidget*, QAbstractItemModel* model, const QModelIndex& index) const {
    emit model->dataChanged(index, index, {EditorCollection::DownloadRequestRole});
}

QSize CategoryItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (cachedSizeHint_.width() >= 0 && cachedSizeHint_.height() >= 0)
        return cachedSizeHint_;
    cachedSizeHint_ = QStyledItemDelegate::sizeHint(option, index);
    return cachedSizeHint_;
}

void CategoryItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    if (CategoryItemWidget* editor = editors_.value(QPersistentModelIndex(index))) {
        editor->setSelected(row.state & QStyle::State_Selected);
        editor->showHoverAnimation(row.state & QStyle::State_MouseOver);
    }
    row.text.clear();
    const QStyle* style = row.widget ? row.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &row, painter, row.widget);
}
