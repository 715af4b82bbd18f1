#include <widgets/ExpandClickFilter.h>
#include <widgets/Workaround/DPI.h>
#include <widgets/Workaround/System.h>
#include <widgets/Workaround/Ui.h>

#include "Input.h"
#include "Printers.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTimeEdit>

#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {

// A header that counts the presses it receives.
class Header : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

TEST(ExpandClickFilterTest, PressOnTheHeaderClicksTheButtonAndStillReachesIt) {
    Header header;
    auto* button = new QPushButton(&header);
    QSignalSpy clicked(button, &QPushButton::clicked);
    new ExpandClickFilter(button, &header);

    WidgetInput::press(&header, QPoint(50, 5));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(header.presses, 1);
    WidgetInput::release(&header, QPoint(50, 5));
    EXPECT_EQ(clicked.count(), 1) << "a release does not click";
}

TEST(WorkaroundUiTest, DialogGetsCloseButtonAndQuietControls) {
    QDialog dialog;
    dialog.setWindowFlags(dialog.windowFlags() | Qt::WindowContextHelpButtonHint);
    auto* spin = new QSpinBox(&dialog);
    auto* time = new QTimeEdit(&dialog);
    time->setDisplayFormat("hh:mm:ss");
    auto* plainCombo = new QComboBox(&dialog);
    auto* styledCombo = new QComboBox(&dialog);
    auto* ownDelegate = new QStyledItemDelegate(styledCombo);
    styledCombo->setItemDelegate(ownDelegate);

    Workaround::Ui::apply(&dialog);

    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(spin->contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_EQ(time->contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_EQ(time->currentSection(), QDateTimeEdit::SecondSection);
    EXPECT_FALSE(spin->testAttribute(Qt::WA_MacShowFocusRect));
    EXPECT_EQ(styledCombo->itemDelegate(), ownDelegate);
    auto* shared = qobject_cast<QStyledItemDelegate*>(plainCombo->itemDelegate());
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->parent(), qApp);

    QDialog another;
    auto* anotherCombo = new QComboBox(&another);
    Workaround::Ui::apply(&another);
    EXPECT_EQ(anotherCombo->itemDelegate(), shared) << "one delegate for all";
}

TEST(WorkaroundUiTest, MainWindowKeepsItsButtonsButLosesContextHelp) {
    QMainWindow window;
    window.setWindowFlags(Qt::Window | Qt::WindowContextHelpButtonHint);
    Workaround::Ui::apply(&window);
    EXPECT_FALSE(window.windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowContextHelpButtonHint);
}

TEST(WorkaroundSystemTest, RaisesTheSoftLimitOfOpenFiles) {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    Workaround::System::apply();
    rlimit after{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &after), 0);
    const int hard = static_cast<int>(before.rlim_max);
    const rlim_t expected = hard > 0 ? static_cast<rlim_t>(hard) : 10240;
    if (expected <= before.rlim_max)
        EXPECT_EQ(after.rlim_cur, expected);
    else
        EXPECT_EQ(after.rlim_cur, before.rlim_cur) << "a refused limit leaves the old one";
}

TEST(WorkaroundDpiTest, TurnsOnHighDpiScaling) {
    Workaround::DPI::apply();
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling));
}

}  // namespace
