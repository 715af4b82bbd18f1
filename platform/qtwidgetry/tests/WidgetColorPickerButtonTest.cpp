// Picking a colour from another widget: a click on the target takes the
// colour under the pointer and ends the picking, Escape ends it without a
// colour, and picking needs a target.
#include <qtwidgetry/WidgetColorPickerButton.h>

#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QVBoxLayout>

namespace {

using Korvel::Gui::WidgetColorPickerButton;

// Red on its left half, blue on its right, inside a frame whose child it is.
class Halves : public QWidget {
public:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width() / 2, height()), Qt::red);
        painter.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), Qt::blue);
    }
};

class WidgetColorPickerButtonTest : public testing::Test {
public:
    WidgetColorPickerButtonTest() {
        auto* layout = new QVBoxLayout(&target);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(halves);
        target.resize(200, 100);
        target.show();
        button.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&target));
    }

    QWidget target;
    Halves* halves = new Halves;
    WidgetColorPickerButton button;
    QSignalSpy started{&button, &WidgetColorPickerButton::pickingStarted};
    QSignalSpy finished{&button, &WidgetColorPickerButton::pickingFinished};
    QSignalSpy picked{&button, &WidgetColorPickerButton::colorChanged};
};

TEST_F(WidgetColorPickerButtonTest, AClickOnTheTargetPicksTheColourUnderThePointer) {
    button.setColor(Qt::green);
    EXPECT_EQ(picked.count(), 0) << "setting the colour is no pick";
    button.setTargetWidget(&target);
    struct Row {
        const char* name;
        QPoint at;
        QColor expected;
    };
    const Row rows[] = {{"the left half", QPoint(20, 50), QColor(Qt::red)},
                        {"the right half", QPoint(180, 50), QColor(Qt::blue)}};
    for (const Row& row : rows) {
        QTest::mouseClick(&button, Qt::LeftButton);
        ASSERT_TRUE(button.isPicking()) << row.name;
        // The click lands on the target's child.
        QTest::mouseClick(halves, Qt::LeftButton, Qt::NoModifier, row.at);
        EXPECT_FALSE(button.isPicking()) << row.name;
        ASSERT_FALSE(picked.isEmpty()) << row.name;
        EXPECT_EQ(picked.takeLast().at(0).value<QColor>(), row.expected) << row.name;
        EXPECT_EQ(button.color(), row.expected) << row.name;
    }
    EXPECT_EQ(started.count(), 2);
    EXPECT_EQ(finished.count(), 2);
}

TEST_F(WidgetColorPickerButtonTest, PickingEndsWithoutAColour) {
    button.setTargetWidget(&target);
    struct Row {
        const char* name;
        std::function<void()> end;
    };
    const Row rows[] = {
        {"Escape", [&] { QTest::keyClick(&target, Qt::Key_Escape); }},
        {"stopPicking", [&] { button.stopPicking(); }},
        {"a second click on the button", [&] { QTest::mouseClick(&button, Qt::LeftButton); }},
    };
    for (const Row& row : rows) {
        button.startPicking();
        button.startPicking();  // once only
        ASSERT_TRUE(button.isPicking()) << row.name;
        row.end();
        EXPECT_FALSE(button.isPicking()) << row.name;
    }
    EXPECT_EQ(started.count(), 3);
    EXPECT_EQ(finished.count(), 3);
    EXPECT_EQ(picked.count(), 0);
    button.stopPicking();
    EXPECT_EQ(finished.count(), 3) << "nothing to stop";
}

TEST_F(WidgetColorPickerButtonTest, PickingNeedsALivingTarget) {
    button.startPicking();
    EXPECT_FALSE(button.isPicking());
    {
        QWidget gone;
        button.setTargetWidget(&gone);
        EXPECT_EQ(button.targetWidget(), &gone);
    }
    EXPECT_EQ(button.targetWidget(), nullptr);
    button.startPicking();
    EXPECT_EQ(started.count(), 0);
}

}  // namespace
