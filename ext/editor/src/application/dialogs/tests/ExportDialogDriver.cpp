#include "ExportDialogDriver.h"

#include <EventLoop.h>

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace ExportDialogTests {

namespace {

// The dialog's widget of that name outside its sharing page, which has
// namesakes.
template <class W>
W* named(QWidget& dialog, const char* name) {
    const QList<W*> widgets = dialog.findChildren<W*>(QString::fromLatin1(name));
    for (W* widget : widgets) {
        bool sharing = false;
        for (const QObject* parent = widget->parent(); parent && !sharing; parent = parent->parent())
            sharing = parent->inherits("SharingWidget");
        if (!sharing)
            return widget;
    }
    EXPECT_FALSE(widgets.isEmpty()) << name;
    return widgets.value(0);
}

}  // namespace

void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    TestSupport::settle();
}

void type(QLineEdit* field, const QString& text) {
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

bool choose(QWidget& dialog, const char* tabButton, const QString& preset) {
    click(named<QToolButton>(dialog, tabButton));
    auto* list = named<QListView>(dialog, "presetList");
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        if (index.data(Qt::UserRole + 1).toString() != preset)
            continue;
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
        TestSupport::settle();
        return list->currentIndex().row() == row;
    }
    return false;
}

void fillIn(QWidget& dialog, const QString& name, const QString& folder) {
    type(named<QLineEdit>(dialog, "titleLineEdit"), name);
    type(dialog.findChild<QWidget*>(QStringLiteral("destination"))->findChild<QLineEdit*>(), folder);
}

}  // namespace ExportDialogTests
