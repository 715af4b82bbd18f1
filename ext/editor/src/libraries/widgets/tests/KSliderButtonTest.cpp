#include <widgets/KSliderButton.h>

#include "Printers.h"
#include "Screenshots.h"

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(KSliderButtonTest, ValueChoosesTheState) {
    KSliderButton button;
    EXPECT_EQ(button.state(), 4) << "a fresh button";
    EXPECT_EQ(button.value(), 0);
    struct Case {
        int requested, value, state;
    };
    QSignalSpy spy(&button, &KSliderButton::valueChanged);
    for (const Case& c : {Case{150, 100, 4}, Case{-5, 0, 0}, Case{1, 1, 1}, Case{24, 24, 1}, Case{25, 25, 2},
                          Case{49, 49, 2}, Case{50, 50, 3}, Case{74, 74, 3}, Case{75, 75, 4}, Case{75, 75, 4}}) {
        button.setValue(c.requested);
        EXPECT_EQ(button.value(), c.value) << "requested " << c.requested;
        EXPECT_EQ(button.state(), c.state) << "requested " << c.requested;
        EXPECT_EQ(spy.takeLast().at(0).toInt(), c.value) << "emitted, changed or not";
    }
}

TEST(KSliderButtonTest, ToggleRemembersAndRestoresTheValue) {
    KSliderButton button;
    button.setValue(60);
    QSignalSpy values(&button, &KSliderButton::valueChanged);
    QSignalSpy toggles(&button, &KSliderButton::toggled);
    button.toggle(false);
    EXPECT_EQ(button.value(), 0);
    button.toggle(true);
    EXPECT_EQ(button.value(), 60);
    ASSERT_EQ(values.count(), 2);
    ASSERT_EQ(toggles.count(), 2);
    EXPECT_FALSE(toggles.at(0).at(0).toBool());
    EXPECT_TRUE(toggles.at(1).at(0).toBool());
    button.toggle();
    EXPECT_EQ(button.value(), 0) << "toggle() flips the on state";
}

TEST(KSliderButtonTest, MovingThePopupSliderSetsTheValue) {
    KSliderButton button;
    auto* slider = button.findChild<QSlider*>("slider");
    ASSERT_NE(slider, nullptr);
    QSignalSpy spy(&button, &KSliderButton::valueChanged);
    slider->setValue(30);
    EXPECT_EQ(button.value(), 30);
    EXPECT_EQ(button.state(), 2);
    EXPECT_EQ(spy.count(), 1);
}

TEST(KSliderButtonTest, PopupOpensAboveAndClosesWhenTheSliderLosesFocus) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 200, 0, 0);
    auto* button = new KSliderButton(&window);
    button->setMinimumSize(22, 22);
    auto* other = new QLineEdit(&window);
    layout->addWidget(button);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setValue(80);

    auto* frame = button->findChild<QFrame*>("sliderFrame");
    auto* slider = button->findChild<QSlider*>("slider");
    const QList<QToolButton*> states = button->findChildren<QToolButton*>();
    ASSERT_EQ(states.size(), 5);
    states.at(4)->click();
    QApplication::processEvents();
    ASSERT_TRUE(frame->isVisible());
    EXPECT_TRUE(slider->hasFocus());
    EXPECT_EQ(frame->height(), 120);
    // Directly above the button; the window system may shift a window by its frame margin.
    const QPoint above = button->mapToGlobal(QPoint(0, 0)) - QPoint(0, 120);
    EXPECT_NEAR(frame->pos().x(), above.x(), 2);
    EXPECT_NEAR(frame->pos().y(), above.y(), 2);
    EXPECT_EQ(frame->width(), button->width());
    for (QToolButton* state : states)
        EXPECT_TRUE(state->isChecked());
    saveScreenshot(frame, "KSliderButton-popup");

    frame->close();  // what a click outside a pop-up does
    QApplication::processEvents();
    EXPECT_FALSE(frame->isVisible());
    for (QToolButton* state : states)
        EXPECT_FALSE(state->isChecked());
    saveScreenshot(button, "KSliderButton");
}

TEST(KSliderButtonTest, OnTopDetachesThePopupAndBack) {
    auto* button = new KSliderButton;
    auto* frame = button->findChild<QFrame*>("sliderFrame");
    button->setOnTop(true);
    EXPECT_EQ(frame->parent(), nullptr);
    EXPECT_EQ(frame->windowType(), Qt::SplashScreen);
    button->setOnTop(false);
    EXPECT_EQ(frame->parent(), button);
    EXPECT_EQ(frame->windowType(), Qt::Popup);
    button->setOnTop(true);
    QPointer<QFrame> watch(frame);
    delete button;
    EXPECT_TRUE(watch.isNull()) << "the detached pop-up goes with the button";
}

}  // namespace
