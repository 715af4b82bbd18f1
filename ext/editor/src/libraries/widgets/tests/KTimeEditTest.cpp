#include <widgets/KTimeEdit.h>

#include "Printers.h"
#include "Input.h"
#include "Screenshots.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A field inside a window, so that it can take and lose the focus.
class KTimeEditTest : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        edit = new KTimeEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }

    void focusField() {
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
    }

    QLineEdit* line() const { return edit->findChild<QLineEdit*>(); }

    // Puts the text cursor at `position` with nothing selected.
    void placeCursor(int position) {
        line()->deselect();
        line()->setCursorPosition(position);
    }

    QWidget window;
    KTimeEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(KTimeEditTest, SteppingUsesTheSectionUnitAndStopsAtTheEndsOfTheDay) {
    struct Case {
        const char* name;
        QDateTimeEdit::Section section;
        QTime from;
        int steps;
        int msecStep;
        QTime maximum;
        QTime expected;
    };
    const QTime dayEnd(23, 59, 59, 999);
    const Case cases[] = {
        {"hour up", QDateTimeEdit::HourSection, QTime(10, 0), 2, 1, dayEnd, QTime(12, 0)},
        {"hour up past midnight", QDateTimeEdit::HourSection, QTime(23, 30), 1, 1, dayEnd, dayEnd},
        {"hour up past a lower maximum", QDateTimeEdit::HourSection, QTime(23, 30), 1, 1, QTime(23, 45),
         QTime(23, 45)},
        {"hour down past midnight", QDateTimeEdit::HourSection, QTime(0, 30), -1, 1, dayEnd, QTime(0, 0)},
        {"minute down", QDateTimeEdit::MinuteSection, QTime(0, 30), -5, 1, dayEnd, QTime(0, 25)},
        {"second up", QDateTimeEdit::SecondSection, QTime(0, 0, 59), 1, 1, dayEnd, QTime(0, 1, 0)},
        {"millisecond step up", QDateTimeEdit::MSecSection, QTime(0, 0, 1), 1, 40, dayEnd, QTime(0, 0, 1, 40)},
        {"millisecond step down", QDateTimeEdit::MSecSection, QTime(0, 0, 1), -1, 40, dayEnd,
         QTime(0, 0, 0, 960)},
        {"many days of steps", QDateTimeEdit::HourSection, QTime(1, 0), 1000, 1, dayEnd, dayEnd},
    };
    edit->setDisplayFormat("hh:mm:ss.zzz");
    for (const Case& c : cases) {
        edit->setMaximumTime(c.maximum);
        edit->setMSecStep(c.msecStep);
        edit->setTime(c.from);
        edit->setCurrentSection(c.section);
        edit->stepBy(c.steps);
        EXPECT_EQ(edit->time(), c.expected) << c.name << ": got " << edit->time().toString("hh:mm:ss.zzz").toStdString();
    }
}

TEST_F(KTimeEditTest, SetTimeIsLimitedToTheRange) {
    edit->setTimeRange(QTime(1, 0), QTime(2, 0));
    edit->setTime(QTime(3, 0));
    EXPECT_EQ(edit->time(), QTime(2, 0));
    edit->setTime(QTime(0, 10));
    EXPECT_EQ(edit->time(), QTime(1, 0));
}

TEST_F(KTimeEditTest, ShowsTheShortestLosslessFormat) {
    edit->setDisplayFormatList({"mm:ss", "hh:mm:ss"});
    edit->setTime(QTime(0, 5, 0));
    EXPECT_EQ(edit->displayFormat(), "mm:ss");
    EXPECT_EQ(edit->text(), "05:00");
    edit->setTime(QTime(1, 5, 0));
    EXPECT_EQ(edit->displayFormat(), "hh:mm:ss");
    edit->setTime(QTime(0, 0, 7));
    EXPECT_EQ(edit->text(), "00:07");
}

TEST_F(KTimeEditTest, FocusSwitchesToTheMaximumTimesFormat) {
    edit->setDisplayFormatList({"mm:ss", "hh:mm:ss"});
    edit->setTime(QTime(0, 5, 0));
    focusField();
    EXPECT_EQ(edit->displayFormat(), "hh:mm:ss");
    EXPECT_EQ(edit->text(), "00:05:00");
    other->setFocus();
    EXPECT_EQ(edit->displayFormat(), "mm:ss");

    edit->setMaximumTime(QTime(0, 59, 59));
    focusField();
    EXPECT_EQ(edit->displayFormat(), "mm:ss") << "a maximum below an hour needs no hours";
}

TEST_F(KTimeEditTest, FormatChangeKeepsTheCursorDistanceFromTheEnd) {
    edit->setDisplayFormatList({"mm:ss", "hh:mm:ss"});
    edit->setTime(QTime(0, 5, 0));
    placeCursor(2);  // three characters before the end of "05:00"
    edit->setProperty("forceMaxtimeFormat", true);
    edit->updateStyle();
    EXPECT_EQ(edit->text(), "00:05:00");
    EXPECT_EQ(line()->cursorPosition(), 5);
}

TEST_F(KTimeEditTest, TypedDigitsOverwriteAndSkipToTheNextDigit) {
    edit->setDisplayFormat("mm:ss");
    edit->setTime(QTime(0, 12, 34));
    focusField();
    placeCursor(0);
    QTest::keyClick(edit, Qt::Key_4);
    EXPECT_EQ(edit->time(), QTime(0, 42, 34));
    EXPECT_EQ(line()->cursorPosition(), 1);
    QTest::keyClick(edit, Qt::Key_5);
    EXPECT_EQ(edit->time(), QTime(0, 45, 34));
    EXPECT_EQ(line()->cursorPosition(), 3) << "the separator is skipped";
    QTest::keyClick(edit, Qt::Key_0);
    EXPECT_EQ(edit->text(), "45:04");
    EXPECT_EQ(line()->cursorPosition(), 4);
}

TEST_F(KTimeEditTest, UnreadableOverwriteIsRefused) {
    edit->setDisplayFormat("mm:ss");
    edit->setTime(QTime(0, 12, 34));
    focusField();
    placeCursor(0);
    QTest::keyClick(edit, Qt::Key_7);  // 72 minutes
    EXPECT_EQ(edit->time(), QTime(0, 12, 34));
    EXPECT_EQ(edit->text(), "12:34");
    EXPECT_EQ(line()->cursorPosition(), 0);
}

TEST_F(KTimeEditTest, DigitAtTheEndDoesNothing) {
    edit->setDisplayFormat("mm:ss");
    edit->setTime(QTime(0, 12, 34));
    focusField();
    placeCursor(5);
    QTest::keyClick(edit, Qt::Key_9);
    EXPECT_EQ(edit->time(), QTime(0, 12, 34));
}

TEST_F(KTimeEditTest, DeletedDigitsBecomeZeros) {
    edit->setDisplayFormat("mm:ss");
    edit->setTime(QTime(0, 12, 34));
    focusField();
    placeCursor(5);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "12:30");
    EXPECT_EQ(edit->time(), QTime(0, 12, 30));
    EXPECT_EQ(line()->cursorPosition(), 4);
}

TEST_F(KTimeEditTest, ReturnLeavesTheFieldAndReportsOnce) {
    QSignalSpy spy(edit, &KTimeEdit::EnterPressed);
    focusField();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(spy.count(), 1);
    focusField();
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(KTimeEditTest, WheelWorksOnlyWhileFocused) {
    edit->setDisplayFormat("hh:mm:ss");
    edit->setTime(QTime(1, 0, 0));
    edit->setCurrentSection(QDateTimeEdit::HourSection);
    EXPECT_FALSE(WidgetInput::wheel(edit, 120));
    EXPECT_EQ(edit->time(), QTime(1, 0, 0));
    focusField();
    EXPECT_EQ(edit->focusPolicy(), Qt::WheelFocus);
    edit->setCurrentSection(QDateTimeEdit::HourSection);
    WidgetInput::wheel(edit, 120);
    EXPECT_EQ(edit->time(), QTime(2, 0, 0));
    other->setFocus();
    EXPECT_EQ(edit->focusPolicy(), Qt::StrongFocus);
}

TEST_F(KTimeEditTest, ShrinkWidthFitsTheText) {
    edit->setDisplayFormatList({"mm:ss", "hh:mm:ss"});
    edit->setTime(QTime(0, 5, 0));
    edit->setStyleTag("shrinkWidth");
    const int shortWidth = edit->width();
    EXPECT_EQ(shortWidth, edit->fontMetrics().horizontalAdvance("05:00") + 4);
    edit->setTime(QTime(3, 5, 0));
    EXPECT_GT(edit->width(), shortWidth);
    saveScreenshot(&window, "KTimeEdit");
}

}  // namespace
