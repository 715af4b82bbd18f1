#include <widgets/KCustomSlider.h>
#include <widgets/KDoubleSlider.h>
#include <widgets/KDoubleSpinBox.h>
#include <widgets/KSpinBox.h>

#include "Printers.h"
#include "Input.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// One control of a scrolling panel: how to make it and read its value.
struct Control {
    const char* name;
    std::function<QWidget*(QWidget* parent)> make;
    std::function<double(QWidget*)> value;
};

template <class T>
Control control(const char* name) {
    return {name,
            [](QWidget* parent) {
                auto* widget = new T(parent);
                widget->setRange(0, 100);
                widget->setValue(50);
                widget->setProperty("editableInFocus", true);
                return widget;
            },
            [](QWidget* widget) { return static_cast<double>(static_cast<T*>(widget)->value()); }};
}

class WheelInFocusTest : public testing::TestWithParam<Control> {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&panel);
        widget = GetParam().make(&panel);
        other = new QLineEdit(&panel);
        layout->addWidget(widget);
        layout->addWidget(other);
        panel.show();
        panel.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
        other->setFocus();
    }

    double value() const { return GetParam().value(widget); }

    QWidget panel;
    QWidget* widget = nullptr;
    QLineEdit* other = nullptr;
};

TEST_P(WheelInFocusTest, UnfocusedControlLeavesTheWheelToThePanel) {
    EXPECT_FALSE(WidgetInput::wheel(widget, 120));
    EXPECT_EQ(value(), 50);
}

TEST_P(WheelInFocusTest, FocusedControlTakesTheWheel) {
    widget->setFocus();
    ASSERT_TRUE(widget->hasFocus());
    WidgetInput::wheel(widget, 120);
    EXPECT_GT(value(), 50);
}

TEST_P(WheelInFocusTest, WithoutTheOptionTheWheelAlwaysWorks) {
    widget->setProperty("editableInFocus", false);
    WidgetInput::wheel(widget, 120);
    EXPECT_GT(value(), 50);
}

INSTANTIATE_TEST_SUITE_P(Controls, WheelInFocusTest,
                         testing::Values(control<KSpinBox>("KSpinBox"), control<KDoubleSpinBox>("KDoubleSpinBox"),
                                         control<KCustomSlider>("KCustomSlider"),
                                         control<KDoubleSlider>("KDoubleSlider")),
                         [](const testing::TestParamInfo<Control>& info) { return std::string(info.param.name); });

TEST(KCustomSliderTest, SwallowsTurnsPastTheEndsOfTheRange) {
    KCustomSlider slider;
    slider.setRange(0, 10);
    slider.setEditableInFocus(true);
    struct Case {
        const char* name;
        int position;
        int pixelDelta;
        bool swallowed;
    };
    for (const Case& c : {Case{"down at the minimum", 0, -10, true}, Case{"up at the maximum", 10, 10, true},
                          Case{"up at the minimum", 0, 10, false}, Case{"down at the maximum", 10, -10, false},
                          Case{"down in the middle", 5, -10, false}}) {
        slider.setValue(c.position);
        // Unfocused, only the end filter can accept the turn.
        EXPECT_EQ(WidgetInput::wheel(&slider, c.pixelDelta * 12, QPoint(0, c.pixelDelta)), c.swallowed) << c.name;
        EXPECT_EQ(slider.value(), c.position) << c.name;
    }
    slider.setEditableInFocus(false);
    slider.setValue(0);
    WidgetInput::wheel(&slider, -120, QPoint(0, -10));
    EXPECT_EQ(slider.value(), 0);
}

TEST(KDoubleSliderTest, ValueTimesMultiplier) {
    KDoubleSlider slider;
    slider.setRange(-100, 100);
    slider.setMultiplier(0.5);
    struct Case {
        double requested;
        int value;
        double doubleValue;
    };
    for (const Case& c : {Case{2.0, 4, 2.0}, Case{2.2, 4, 2.0}, Case{2.3, 5, 2.5}, Case{0.0, 0, 0.0}}) {
        slider.setDoubleValue(c.requested);
        EXPECT_EQ(slider.value(), c.value) << c.requested;
        EXPECT_DOUBLE_EQ(slider.doubleValue(), c.doubleValue) << c.requested;
    }
}

TEST(KDoubleSliderTest, ZeroMultiplierIsIgnoredAndChangesAreReported) {
    KDoubleSlider slider;
    slider.setRange(0, 100);
    slider.setValue(10);
    std::vector<double> reported;
    QObject::connect(&slider, &KDoubleSlider::doubleValueChanged, [&](double v) { reported.push_back(v); });
    slider.setMultiplier(0);
    slider.setMultiplier(1e-13);
    EXPECT_DOUBLE_EQ(slider.multiplier(), 1.0);
    EXPECT_TRUE(reported.empty());
    slider.setMultiplier(0.25);
    slider.setValue(20);
    EXPECT_EQ(reported, (std::vector<double>{2.5, 5.0}));
}

}  // namespace
