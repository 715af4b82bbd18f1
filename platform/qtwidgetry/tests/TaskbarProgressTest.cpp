// The progress on the launcher's icon as the desktop's launcher receives
// it: the launcher entry's "Update" signals on a session bus of the test
// program's own.
#include "qtwidgetry/TaskbarProgress.h"

#include "LauncherEntries.h"
#include "PrivateSessionBusEnvironment.h"

#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

#include <iterator>

namespace {

const TestSupport::PrivateSessionBusEnvironment& session = TestSupport::PrivateSessionBusEnvironment::add();

TEST(TaskbarProgress, ShowsTheRunOnTheApplicationsLauncherEntryAndTakesItOff) {
    QGuiApplication::setDesktopFileName(QStringLiteral("reelmont-test"));
    TestSupport::LauncherEntries launcher(session.bus->address());
    const struct {
        const char* step;
        double progress;
        bool visible;
        bool urgent;
    } steps[] = {
        {"indeterminate", 0.0, true, false}, {"42 %", 0.42, true, false}, {"past the end", 1.0, true, false},
        {"stopped", 0.0, false, true},       {"reset", 0.0, false, false}, {"gone", 0.0, false, false},
    };
    {
        Korvel::Gui::TaskbarProgress progress;
        EXPECT_EQ(progress.appUri(), "application://reelmont-test.desktop");
        progress.setIndeterminate();
        progress.setProgress(0.42);
        progress.setProgress(1.7);
        progress.stop();
        progress.reset();
    }
    ASSERT_TRUE(launcher.heard(std::size(steps))) << launcher.updates.size();
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].step);
        const auto& update = launcher.updates[i];
        EXPECT_EQ(update.appUri, "application://reelmont-test.desktop");
        EXPECT_DOUBLE_EQ(update.progress(), steps[i].progress);
        EXPECT_EQ(update.visible(), steps[i].visible);
        EXPECT_EQ(update.urgent(), steps[i].urgent);
    }
}

}  // namespace
