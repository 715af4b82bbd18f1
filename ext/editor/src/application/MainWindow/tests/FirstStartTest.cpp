#include "MainWindowFixture.h"

#include <view/Timeline/TimelineWidget.h>

#include <EventLoop.h>

// The first start follows the first paint once per process; CTest runs each
// test in a process of its own, and this file comes first in the program.
namespace MainWindowTests {
namespace {

using FirstStartTest = MainWindowFixture;

TEST_F(FirstStartTest, TheWindowStartsAfterItsFirstPaint) {
    dropWindow();
    window = std::make_unique<MainWindow>();
    bool ready = false;
    QObject::connect(window.get(), &MainWindow::windowReady, [&] { ready = true; });
    auto* timelineWidget = child<TimelineWidget>("timeline");
    window->restoreSettings();
    window->show();
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !timelineWidget->isEnabled() || ready; }));
    EXPECT_FALSE(ready) << "the start waits after the first paint";
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return ready; }));
    TestSupport::settle();
    EXPECT_TRUE(timelineWidget->isEnabled());
    EXPECT_TRUE(boxes.shown.empty()) << "no autosave, nothing to ask";
    EXPECT_FALSE(provider().isModified());
}

}  // namespace
}  // namespace MainWindowTests
