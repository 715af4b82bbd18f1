#include <qtaids/TimeUpdater.h>

#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

namespace {

using Korvel::Util::TimeUpdater;

struct ClockCase {
    const char* name;
    int start;
    bool reverse;
    int time;
    const char* text;
};

TEST(TimeUpdater, WritesTheClockForTheSceneTime) {
    // Window [2000, 12000] of the scene clock.
    const ClockCase cases[] = {
        {"at the start", 0, false, 2000, "00:00:00:000"},
        {"counting up", 0, false, 5250, "00:00:03:250"},
        {"from a start value", 90000, false, 3000, "00:01:31:000"},
        {"before the window", 90000, false, 0, "00:01:30:000"},
        {"after the window", 0, false, 20000, "00:00:10:000"},
        {"counting down", 10000, true, 6000, "00:00:06:000"},
        {"down to zero only", 3000, true, 12000, "00:00:00:000"},
    };
    for (const ClockCase& c : cases) {
        QTextDocument document;
        TimeUpdater updater(c.start, 2000, 12000, "hh:mm:ss:zzz", &document, c.reverse);
        EXPECT_TRUE(updater.setProperty("currentTime", c.time)) << c.name;
        EXPECT_EQ(c.time, updater.property("currentTime").toInt()) << c.name;
        EXPECT_EQ(QString(c.text), document.toPlainText()) << c.name;
    }
}

TEST(TimeUpdater, FollowsTheFormat) {
    QTextDocument document;
    TimeUpdater updater(0, 0, 100000, "mm:ss", &document, false);
    updater.setCurrentTime(65500);
    EXPECT_EQ(QString("01:05"), document.toPlainText());
}

TEST(TimeUpdater, KeepsTheFirstCharacterFormatAndTheUndoHistory) {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(Qt::green);
    cursor.insertText("00:00", bold);
    document.clearUndoRedoStacks();

    TimeUpdater updater(0, 0, 10000, "ss:zzz", &document, false);
    updater.setCurrentTime(1500);
    updater.setCurrentTime(2500);
    EXPECT_EQ(QString("02:500"), document.toPlainText());
    QTextCursor check(&document);
    check.movePosition(QTextCursor::End);
    EXPECT_EQ(QFont::Bold, check.charFormat().fontWeight());
    EXPECT_EQ(QColor(Qt::green), check.charFormat().foreground().color());
    EXPECT_TRUE(document.isUndoRedoEnabled());
    EXPECT_FALSE(document.isUndoAvailable());
}

}  // namespace
