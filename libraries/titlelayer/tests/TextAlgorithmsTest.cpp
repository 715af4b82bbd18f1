#include <titlelayer/TextAlgorithms.h>

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Runs = QMap<int, int>;

// "ab" with "a" bold.
void fillBoldThenPlain(QTextDocument& doc) {
    QTextCursor cursor(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("a"), bold);
    cursor.insertText(QStringLiteral("b"), QTextCharFormat());
}

TEST(SplitRange, CutsARangeIntoRunsOfOneFormat) {
    QTextDocument doc;
    fillBoldThenPlain(doc);
    EXPECT_EQ(SplitRange(&doc, 0, 2), (Runs{{0, 1}, {1, 1}}));
    // The bold run touches position 1 with a zero-length entry that the
    // plain run then overwrites.
    EXPECT_EQ(SplitRange(&doc, 1, 2), (Runs{{1, 1}}));
    // A run starting exactly at the end gives a zero-length entry there.
    EXPECT_EQ(SplitRange(&doc, 0, 1), (Runs{{0, 1}, {1, 0}}));
}

TEST(SplitRange, RefusesRangesOutsideTheDocument) {
    QTextDocument doc;
    fillBoldThenPlain(doc);
    EXPECT_TRUE(SplitRange(nullptr, 0, 1).isEmpty());
    EXPECT_TRUE(SplitRange(&doc, -1, 1).isEmpty());
    EXPECT_TRUE(SplitRange(&doc, 1, 1).isEmpty());
    EXPECT_TRUE(SplitRange(&doc, 2, 1).isEmpty());
    EXPECT_TRUE(SplitRange(&doc, 0, doc.characterCount() + 1).isEmpty());
}

TEST(SplitRange, WalksEveryBlockOfTheRange) {
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("one\ntwo\nthree"));
    const Runs runs = SplitRange(&doc, 1, 10);
    EXPECT_EQ(runs, (Runs{{1, 2}, {4, 3}, {8, 2}}));
}

// Doubles every run's font size: relative changes keep what differs.
TEST(EditRanges, EditsEachRunByItselfAsOneUndoStep) {
    QTextDocument doc;
    doc.setHtml(QStringLiteral("<span style=\"font-size:10pt\">small</span><span style=\"font-size:20pt\">big</span>"));
    EditAll(&doc, [](QTextCursor& cursor) {
        QTextCharFormat format;
        format.setFontPointSize(cursor.charFormat().fontPointSize() * 2);
        cursor.mergeCharFormat(format);
    });
    QTextCursor probe(&doc);
    probe.setPosition(2);
    EXPECT_EQ(probe.charFormat().fontPointSize(), 20);
    probe.setPosition(7);
    EXPECT_EQ(probe.charFormat().fontPointSize(), 40);
    doc.undo();
    probe.setPosition(2);
    EXPECT_EQ(probe.charFormat().fontPointSize(), 10);
    probe.setPosition(7);
    EXPECT_EQ(probe.charFormat().fontPointSize(), 20);
    EXPECT_FALSE(doc.isUndoAvailable());
}

TEST(EditAll, CallsTheActionOnceOnAnEmptyDocument) {
    QTextDocument doc;
    int calls = 0;
    EditAll(&doc, [&calls](QTextCursor& cursor) {
        ++calls;
        EXPECT_FALSE(cursor.hasSelection());
    });
    EXPECT_EQ(calls, 1);
    EditAll(nullptr, [&calls](QTextCursor&) { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(EditSelection, EditsTheSelectionOrEverythingWithoutOne) {
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("abcdef"));
    std::vector<QString> seen;
    auto collect = [&seen](QTextCursor& cursor) { seen.push_back(cursor.selectedText()); };

    QTextCursor cursor(&doc);
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    EditSelection(&doc, cursor, collect);
    EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("bc")});
    EXPECT_EQ(cursor.selectionStart(), 1);
    EXPECT_EQ(cursor.selectionEnd(), 3);

    seen.clear();
    cursor.clearSelection();
    EditSelection(&doc, cursor, collect);
    // The whole text, with the final paragraph separator's empty run.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), QStringLiteral("abcdef"));
}

TEST(SyncFormats, GivesEachParagraphTheFormatOfItsFirstCharacterInTheLastUndoStep) {
    QTextDocument doc;
    doc.setHtml(QStringLiteral("<p><b>bold</b> start</p><p><i>italic</i> start</p>"));
    QTextCursor edit(&doc);
    edit.movePosition(QTextCursor::End);
    edit.beginEditBlock();
    edit.insertText(QStringLiteral(" typed"));
    edit.endEditBlock();
    ASSERT_NE(doc.begin().charFormat().fontWeight(), QFont::Bold);
    SyncFormats(&doc);
    EXPECT_EQ(doc.begin().charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(doc.begin().next().charFormat().fontItalic());
    // The change joined the typing's undo step: one undo takes back both.
    doc.undo();
    EXPECT_FALSE(doc.isUndoAvailable());
    EXPECT_FALSE(doc.toPlainText().endsWith(QStringLiteral("typed")));
}

TEST(PlainTextFromHtml, DropsTheMarkup) {
    EXPECT_EQ(PlainTextFromHtml(QStringLiteral("<p>Hello <b>there</b></p>")), QStringLiteral("Hello there"));
}

TEST(ExtractDefaultFormat, TakesTheFirstRunsFormatOrTheCursorsAtTheStart) {
    QTextDocument bold;
    fillBoldThenPlain(bold);
    EXPECT_EQ(ExtractDefaultFormat(bold).fontWeight(), QFont::Bold);

    QTextDocument plain;
    QTextCursor(&plain).insertText(QStringLiteral("x"), QTextCharFormat());
    EXPECT_EQ(ExtractDefaultFormat(plain), QTextCursor(&plain).charFormat());

    QTextDocument empty;
    EXPECT_EQ(ExtractDefaultFormat(empty), QTextCursor(&empty).charFormat());
}

}  // namespace
