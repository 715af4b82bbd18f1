// A path field shows its path from the start, elided in the middle where it
// does not fit, as a line edit holding that text shows it; with the focus it
// edits the whole path.
#include <widgets/KPathEdit.h>

#include "Screenshots.h"

#include <QtTest/QTest>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

const QString kPath = QStringLiteral("/home/jane/Videos/Korvel Reelmont/Recorded Audio/Summer 2026");

class KPathEditTest : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        path = new KPathEdit(&window);
        plain = new QLineEdit(&window);
        other = new QLineEdit(&window);
        path->setFixedWidth(200);
        plain->setFixedWidth(200);
        layout->addWidget(path);
        layout->addWidget(plain);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }

    QWidget window;
    KPathEdit* path = nullptr;
    QLineEdit* plain = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(KPathEditTest, ShowsAPathThatDoesNotFitFromItsStartElidedInTheMiddle) {
    path->setText(kPath);
    const QString shown = path->shownText();
    EXPECT_EQ(path->text(), kPath) << "the field keeps the whole path";
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/home/"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("2026"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_EQ(path->toolTip(), kPath);
    saveScreenshot(&window, "KPathEdit-elided");

    // What it paints is what a line edit holding the shown text paints.
    plain->setText(shown);
    plain->setCursorPosition(0);
    EXPECT_EQ(path->grab().toImage(), plain->grab().toImage());

    path->setFocus();
    EXPECT_EQ(path->shownText(), kPath) << "the whole path for editing";
}

TEST_F(KPathEditTest, ShowsAPathThatFitsWholeWithoutATooltip) {
    path->setText(QStringLiteral("/home/jane"));
    EXPECT_EQ(path->shownText(), QStringLiteral("/home/jane"));
    EXPECT_TRUE(path->toolTip().isEmpty());
    path->setFixedWidth(40);
    EXPECT_EQ(path->toolTip(), QStringLiteral("/home/jane")) << "narrowed, it elides";
}

}  // namespace
