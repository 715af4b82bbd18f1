#include <view/Export/ProgressDialog.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(ProgressDialogTest, ShowsTheTextAndTheValueWithoutTextOnTheBar) {
    ProgressDialog dialog;
    dialog.setMinimum(0);
    dialog.setMaximum(100);
    dialog.setValue(37);
    dialog.setLabelText(QStringLiteral("Uploading video: 37 percents"));
    const auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 37);
    EXPECT_FALSE(bar->isTextVisible());
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("label"))->text(), "Uploading video: 37 percents");
    EXPECT_EQ(dialog.windowTitle(), "Saving");
}

TEST(ProgressDialogTest, CancelIsReportedForTheButtonTwiceAndForEscapeOnce) {
    struct Case {
        const char* name;
        std::function<void(ProgressDialog&)> act;
        int expected;
    };
    const Case cases[] = {
        {"button", [](ProgressDialog& dialog) { QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton); }, 2},
        {"escape", [](ProgressDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }, 1},
        {"close", [](ProgressDialog& dialog) { dialog.close(); }, 1}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ProgressDialog dialog;
        dialog.show();
        QSignalSpy canceled(&dialog, &ProgressDialog::canceled);
        each.act(dialog);
        EXPECT_EQ(canceled.count(), each.expected);
        EXPECT_FALSE(dialog.isVisible());
    }
}

}  // namespace
