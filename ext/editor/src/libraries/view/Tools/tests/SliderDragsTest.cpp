// The undo steps of a tool panel's slider gestures over the real editing
// and project-state controllers: a drag is one step however many applies it
// took, a press that changes nothing is none, and a slider hidden while held
// ends its step.
#include "ToolTestBench.h"

#include "../AbstractTimelineTool.h"

#include <interface/Editor/Object.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include <functional>

namespace {

using namespace ToolTests;

// A panel whose slider sets the volume of the clips it edits.
class VolumePanel : public AbstractTimelineTool {
public:
    VolumePanel()
        : AbstractTimelineTool(nullptr, {}, AlwaysActive), slider(new QSlider(Qt::Horizontal, this)) {
        (new QVBoxLayout(this))->addWidget(slider);
        slider->setRange(0, 100);
        slider->setValue(100);
        connect(slider, &QSlider::valueChanged, this, [this] { editor()->engine->scheduleApply(editor()); });
        resize(300, 60);
    }

    void retranslate() override {}
    bool isApplied() const override { return false; }
    bool canAccept(const Clips& clips) const override { return !clips.empty(); }
    void clear() override {}
    void load() override {}
    void apply() override {
        for (const Timeline::Clip* clip : editor()->clips)
            write(clip, slider->value());
    }
    void reset() override {}

    QSlider* slider;
    std::function<void(const Timeline::Clip*, int)> write;
};

class SliderDragsTest : public testing::Test {
public:
    SliderDragsTest() {
        panel.write = [this](const Timeline::Clip* clip, int volume) {
            bench.changeClip(clip, [volume](Timeline::Clip& edited) { edited.volume = volume; });
        };
        panel.setTimeline(bench.timeline);
        bench.select({bench.audio});
        panel.show();
        TestSupport::settle();
    }

    // Mouse moves over the held slider, each applied before the next.
    void move(int steps) {
        for (int i = 0; i < steps; ++i) {
            at -= QPoint(20, 0);
            QMouseEvent event(QEvent::MouseMove, at, panel.slider->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(panel.slider, &event);
            ASSERT_TRUE(TestSupport::pumpUntil([&] { return bench.audio->volume == panel.slider->value(); }));
            TestSupport::settle();
        }
    }
    // The slider's handle, at the right end.
    QPoint handle() const { return QPoint(panel.slider->width() - 5, panel.slider->height() / 2); }

    Bench bench;
    VolumePanel panel;
    QPoint at;
};

TEST_F(SliderDragsTest, ADragIsOneStepAndItsUndoBringsTheValueBack) {
    const int steps = bench.undoSteps();
    at = handle();
    QTest::mousePress(panel.slider, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(panel.slider, Qt::LeftButton, Qt::NoModifier, at);
    TestSupport::settle();
    EXPECT_EQ(bench.undoSteps(), steps) << "a press that changes nothing is no step";

    QTest::mousePress(panel.slider, Qt::LeftButton, Qt::NoModifier, at);
    move(4);
    // The last move's apply is still waiting when the button goes up.
    at -= QPoint(20, 0);
    QMouseEvent last(QEvent::MouseMove, at, panel.slider->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(panel.slider, &last);
    QTest::mouseRelease(panel.slider, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(bench.audio->volume, panel.slider->value()) << "the release applies at once";
    EXPECT_EQ(bench.undoSteps(), steps + 1);
    bench.undo();
    EXPECT_EQ(bench.audio->volume, 100);
}

TEST_F(SliderDragsTest, ASliderHiddenWhileHeldEndsItsStep) {
    const int steps = bench.undoSteps();
    at = handle();
    QTest::mousePress(panel.slider, Qt::LeftButton, Qt::NoModifier, at);
    move(3);
    panel.slider->hide();
    EXPECT_EQ(bench.undoSteps(), steps + 1);
    // Edits after it are steps of their own.
    panel.slider->show();
    panel.slider->setValue(10);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return bench.audio->volume == 10; }));
    EXPECT_EQ(bench.undoSteps(), steps + 2);
}

}  // namespace
