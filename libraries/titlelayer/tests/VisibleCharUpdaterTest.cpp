#include <titlelayer/VisibleCharUpdater.h>

#include <QtCore/QPointer>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QGraphicsTextItem>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The characters drawn in a colour that shows.
QString visibleText(const QTextDocument* doc) {
    QString shown;
    for (int i = 0; i + 1 < doc->characterCount(); ++i) {
        QTextCursor cursor(const_cast<QTextDocument*>(doc));
        cursor.setPosition(i + 1);
        if (cursor.charFormat().foreground().color().alpha() != 0)
            shown += doc->characterAt(i);
    }
    return shown;
}

struct Reveal : testing::Test {
    // "Typewriter" with its first five letters bold: 10 characters.
    std::unique_ptr<QGraphicsTextItem> item = std::make_unique<QGraphicsTextItem>();

    Reveal() { item->setHtml(QStringLiteral("<b>Typew</b>riter")); }
    QTextDocument* doc() const { return item->document(); }
};

TEST_F(Reveal, ShowsTheFirstCountCharactersInTheirFormats) {
    auto* updater = new VisibleCharUpdater(doc()->characterCount(), item.get(), false);
    EXPECT_EQ(visibleText(doc()), QStringLiteral("Typewriter"));  // nothing changed yet
    for (int count = 0; count <= 10; ++count) {
        updater->setCurrentVisibleChar(count);
        EXPECT_EQ(visibleText(doc()), QStringLiteral("Typewriter").left(count)) << count;
        EXPECT_EQ(doc()->toPlainText(), QStringLiteral("Typewriter"));
    }
    QTextCursor cursor(doc());
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(Reveal, ShowsTheLastCharactersWhenReversed) {
    auto* updater = new VisibleCharUpdater(doc()->characterCount(), item.get(), true);
    updater->setCurrentVisibleChar(4);
    EXPECT_EQ(visibleText(doc()), QStringLiteral("iter"));
    updater->setCurrentVisibleChar(0);
    EXPECT_EQ(visibleText(doc()), QString());
}

TEST_F(Reveal, ClampsCountsAndIgnoresRepeats) {
    auto* updater = new VisibleCharUpdater(5, item.get(), false);
    QSignalSpy changed(doc(), &QTextDocument::contentsChanged);
    updater->setCurrentVisibleChar(-5);
    EXPECT_EQ(updater->currentVisibleChar(), 0);
    EXPECT_EQ(visibleText(doc()), QString());
    EXPECT_EQ(changed.count(), 1);  // once per change, not once per edit
    updater->setCurrentVisibleChar(0);
    EXPECT_EQ(changed.count(), 1);
    updater->setCurrentVisibleChar(1000);
    EXPECT_EQ(updater->currentVisibleChar(), 10);
    EXPECT_EQ(visibleText(doc()), QStringLiteral("Typewriter"));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(Reveal, IsDrivenThroughItsProperty) {
    auto* updater = new VisibleCharUpdater(11, item.get(), false);
    ASSERT_TRUE(updater->setProperty("currentVisibleChar", 3));
    EXPECT_EQ(visibleText(doc()), QStringLiteral("Typ"));
}

// Title scenes are rebuilt often: what an updater makes goes with it, and
// its rebuilds of the document leave nothing behind.
TEST_F(Reveal, FreesItsCopyOfTheTextWithTheItem) {
    auto* updater = new VisibleCharUpdater(11, item.get(), false);
    updater->setCurrentVisibleChar(1);
    const int objects = doc()->findChildren<QObject*>().size();
    for (int i = 0; i < 50; ++i)
        updater->setCurrentVisibleChar(i % 10);
    EXPECT_EQ(doc()->findChildren<QObject*>().size(), objects);

    QPointer<QTextDocument> snapshot(const_cast<QTextDocument*>(updater->snapshot()));
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->toPlainText(), QStringLiteral("Typewriter"));
    item.reset();
    EXPECT_TRUE(snapshot.isNull());
}

}  // namespace
