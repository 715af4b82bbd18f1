#include "dialogs/WidgetProxy.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QIcon>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>

template <>
void WidgetProxy<QLineEdit>::makeProxy() {
    local_->setText(source_->text());
    const auto copy = [](QLineEdit* from, QLineEdit* to) {
        if (to->text() != from->text())
            to->setText(from->text());
    };
    connect(source_, &QLineEdit::textChanged, this, [this, copy] { copy(source_, local_); });
    connect(local_, &QLineEdit::textChanged, this, [this, copy] { copy(local_, source_); });
}

template <>
void WidgetProxy<QComboBox>::makeProxy() {
    local_->setEditable(source_->isEditable());
    if (source_->isEditable())
        (new WidgetProxy<QLineEdit>(source_->lineEdit(), local_->lineEdit()))->makeProxy();
    const auto copyItems = [this] {
        const QSignalBlocker blocker(local_);
        local_->clear();
        for (int row = 0; row < source_->count(); ++row)
            local_->insertItem(row, QIcon(), source_->itemText(row), source_->itemData(row));
        local_->setCurrentIndex(source_->currentIndex());
    };
    copyItems();
    QAbstractItemModel* model = source_->model();
    connect(model, &QAbstractItemModel::dataChanged, this, copyItems);
    connect(model, &QAbstractItemModel::modelReset, this, copyItems);
    connect(model, &QAbstractItemModel::rowsInserted, this, copyItems);
    connect(model, &QAbstractItemModel::rowsMoved, this, copyItems);
    connect(model, &QAbstractItemModel::rowsRemoved, this, copyItems);
    const auto follow = [](QComboBox* from, QComboBox* to) {
        if (to->currentIndex() != from->currentIndex())
            to->setCurrentIndex(from->currentIndex());
    };
    connect(source_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, follow] { follow(source_, local_); });
    connect(local_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, follow] { follow(local_, source_); });
    local_->style()->unpolish(local_);
    local_->style()->polish(local_);
}
