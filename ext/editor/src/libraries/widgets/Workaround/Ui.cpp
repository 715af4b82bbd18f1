#include "Ui.h"

#include <QtCore/QPointer>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTimeEdit>

namespace Workaround {

namespace {

// One styled delegate for every combo box, owned by the application.
QStyledItemDelegate* sharedComboDelegate() {
    static QPointer<QStyledItemDelegate> delegate;
    if (!delegate)
        delegate = new QStyledItemDelegate(qApp);
    return delegate;
}

}  // namespace

void Ui::apply(QWidget* root) {
    for (QWidget* widget : root->findChildren<QWidget*>())
        widget->setAttribute(Qt::WA_MacShowFocusRect, false);

    if (!qobject_cast<QMainWindow*>(root))
        root->setWindowFlags(root->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);

    // Combo boxes come with unstyled delegates of their own; a styled one
    // lets the style sheet reach their items. A styled delegate that a form
    // set on purpose stays.
    for (QComboBox* combo : root->findChildren<QComboBox*>())
        if (!qobject_cast<QStyledItemDelegate*>(combo->itemDelegate()))
            combo->setItemDelegate(sharedComboDelegate());

    for (QTimeEdit* edit : root->findChildren<QTimeEdit*>())
        edit->setCurrentSection(QDateTimeEdit::SecondSection);

    root->setWindowFlags(root->windowFlags() & ~Qt::WindowContextHelpButtonHint);

    for (QAbstractSpinBox* box : root->findChildren<QAbstractSpinBox*>())
        box->setContextMenuPolicy(Qt::PreventContextMenu);
}

}  // namespace Workaround
