// A tool's header: clicks on its two buttons, the applied mark and the
// style hint.
#include "../ControlPanelHeader.h"

#include <appshell/StyleSheets.h>

#include <LookCheck.h>

#include <gtest/gtest.h>

#include <QtCore/QEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeySequence>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

namespace {

class ControlPanelHeaderTest : public testing::Test {
public:
    void SetUp() override {
        ASSERT_NE(expand, nullptr);
        ASSERT_NE(applied, nullptr);
        header.show();
    }

    ControlPanelHeader header;
    QPushButton* expand = header.findChild<QPushButton*>(QStringLiteral("expandButton"));
    QPushButton* applied = header.findChild<QPushButton*>(QStringLiteral("appliedButton"));
    QSignalSpy activated{&header, &ControlPanelHeader::activated};
    QSignalSpy resets{&header, &ControlPanelHeader::resetRequested};
};

TEST_F(ControlPanelHeaderTest, IsAPlainRaisedFrameWithTheTextOnTheExpandButton) {
    EXPECT_EQ(header.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(header.frameShadow(), QFrame::Raised);
    header.setText(QStringLiteral("Colour"));
    EXPECT_EQ(expand->text(), QStringLiteral("Colour"));
    EXPECT_EQ(expand->property("styleHint").toString(), QStringLiteral("down"));
}

TEST_F(ControlPanelHeaderTest, AnAmpersandInTheTitleIsShownAndMakesNoShortcut) {
    const QString title = QStringLiteral("Censor & Put accent");
    header.setText(title);
    EXPECT_EQ(expand->text(), QStringLiteral("Censor && Put accent"));
    EXPECT_TRUE(QKeySequence::mnemonic(expand->text()).isEmpty());
    EXPECT_EQ(expand->shortcut(), QKeySequence());
    EXPECT_GE(expand->sizeHint().width(), QFontMetrics(expand->font()).horizontalAdvance(title))
        << "the whole title with its ampersand fits";

    // The keys the ampersand would have bound press nothing.
    const QKeySequence mnemonic = QKeySequence::mnemonic(title);
    ASSERT_FALSE(mnemonic.isEmpty());
    QApplication::setActiveWindow(&header);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&header));
    QTest::keySequence(&header, mnemonic);
    // A mnemonic would press the button at once and click it a moment later.
    EXPECT_FALSE(expand->isDown());
    EXPECT_EQ(activated.count(), 0);
}

TEST_F(ControlPanelHeaderTest, TheExpandButtonActivates) {
    QTest::mouseClick(expand, Qt::LeftButton);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(ControlPanelHeaderTest, TheAppliedButtonActivatesUntilMarkedAndThenAsksForAReset) {
    QTest::mouseClick(applied, Qt::LeftButton);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_EQ(resets.count(), 0);

    header.setApplied(true);
    EXPECT_TRUE(applied->property("applied").toBool());
    EXPECT_FALSE(applied->signalsBlocked()) << "signals flow again after the mark";
    QTest::mouseClick(applied, Qt::LeftButton);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_EQ(resets.count(), 1);

    header.setApplied(false);
    EXPECT_FALSE(applied->property("applied").toBool());
    QTest::mouseClick(applied, Qt::LeftButton);
    EXPECT_EQ(activated.count(), 2);
    EXPECT_EQ(resets.count(), 1);
}

TEST_F(ControlPanelHeaderTest, TheMarkReachesTheStyleSheet) {
    header.setStyleSheet(QStringLiteral("QPushButton#appliedButton[applied=\"true\"] { color: #ff0000; }"
                                        "QPushButton#appliedButton[applied=\"false\"] { color: #0000ff; }"));
    QApplication::processEvents();
    EXPECT_EQ(applied->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    header.setApplied(true);
    EXPECT_EQ(applied->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
}

TEST_F(ControlPanelHeaderTest, ALanguageChangeRestoresTheExpandButtonsHint) {
    expand->setProperty("styleHint", QStringLiteral("up"));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&header, &change);
    EXPECT_EQ(expand->property("styleHint").toString(), QStringLiteral("down"));
}

// With the program's style sheet the applied button shows a picture in both
// states, the mark of an applied tool unlike the way into one not applied.
TEST_F(ControlPanelHeaderTest, WithTheProgramsLookTheAppliedMarkShowsAndDiffersFromTheWayIn) {
    Korvel::App::ApplyStyleSheet();
    header.setText(QStringLiteral("Crop"));
    QApplication::processEvents();
    const QImage open = applied->grab().toImage();
    header.setApplied(true);
    const QImage mark = applied->grab().toImage();
    const int area = mark.width() * mark.height();
    EXPECT_GT(TestSupport::differingPixels(open, TestSupport::withoutPicture(applied)), area / 20) << "no way in shown";
    EXPECT_GT(TestSupport::differingPixels(mark, TestSupport::withoutPicture(applied)), area / 20) << "no mark shown";
    EXPECT_GT(TestSupport::differingPixels(mark, open), area / 20) << "the mark looks like the way in";
    EXPECT_TRUE(TestSupport::lookFaults(&header).isEmpty()) << TestSupport::lookFaults(&header).join('\n').toStdString();
    qApp->setStyleSheet(QString());
}

}  // namespace
