#include <titlelayer/TitleItem.h>

#include <QtGui/QFontInfo>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A scene that has focus, holding one title item.
struct TitleScene : testing::Test {
    QGraphicsScene scene{0, 0, 640, 360};
    TitleItem* item = new TitleItem(QSizeF(640, 360), nullptr, nullptr);

    TitleScene() {
        item->setPlainText(QStringLiteral("Title text"));
        scene.addItem(item);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&scene, &activate);
        scene.setFocus();
    }

    void mouse(QEvent::Type type, Qt::MouseButton button, QPointF downAt, QPointF at) {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(button);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
        event.setButtonDownScenePos(button, downAt);
        event.setButtonDownPos(button, item->mapFromScene(downAt));
        event.setScenePos(at);
        event.setPos(item->mapFromScene(at));
        event.setLastScenePos(at);
        scene.sendEvent(item, &event);
    }

    void focusOut(Qt::FocusReason reason) {
        QFocusEvent event(QEvent::FocusOut, reason);
        scene.sendEvent(item, &event);
    }

    void type(const QString& text) {
        QTextCursor cursor = item->textCursor();
        cursor.insertText(text);
    }
};

TEST_F(TitleScene, DoubleClickEntersEditModeUnlessReadOnly) {
    item->setReadOnly(true);
    mouse(QEvent::GraphicsSceneMouseDoubleClick, Qt::LeftButton, {5, 5}, {5, 5});
    EXPECT_FALSE(item->isEditable());
    item->setEditable(true);
    EXPECT_FALSE(item->isEditable());

    item->setReadOnly(false);
    mouse(QEvent::GraphicsSceneMouseDoubleClick, Qt::LeftButton, {5, 5}, {5, 5});
    EXPECT_TRUE(item->isEditable());
    EXPECT_EQ(item->textInteractionFlags(), Qt::TextEditorInteraction);
    // Becoming read-only leaves edit mode.
    item->setReadOnly(true);
    EXPECT_FALSE(item->isEditable());
    EXPECT_EQ(item->textInteractionFlags(), Qt::NoTextInteraction);
}

TEST_F(TitleScene, EditModeSwitchReportsGeometryOnlyForCurvedText) {
    QSignalSpy geometry(item, &TitleItem::geometryChanged);
    item->setEditable(true);
    item->setEditable(false);
    EXPECT_EQ(geometry.count(), 0);

    item->setArcRadius(2);
    geometry.clear();
    const QRectF curved = item->boundingRect();
    item->setEditable(true);
    EXPECT_EQ(geometry.count(), 1);
    EXPECT_NE(item->boundingRect(), curved);
    item->setEditable(true);
    EXPECT_EQ(geometry.count(), 1);
    item->setEditable(false);
    EXPECT_GE(geometry.count(), 2);
    EXPECT_EQ(item->boundingRect(), curved);
}

TEST_F(TitleScene, ReportsAMoveOnlyForALeftDragOfAMovableItem) {
    QSignalSpy moved(item, &TitleItem::itemMoved);
    mouse(QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, {10, 10}, {10, 10});
    EXPECT_EQ(moved.count(), 0);
    mouse(QEvent::GraphicsSceneMouseRelease, Qt::RightButton, {10, 10}, {30, 10});
    EXPECT_EQ(moved.count(), 0);
    mouse(QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, {10, 10}, {10, 12});
    EXPECT_EQ(moved.count(), 1);
    item->setFlag(QGraphicsItem::ItemIsMovable, false);
    mouse(QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, {10, 10}, {40, 12});
    EXPECT_EQ(moved.count(), 1);
}

TEST_F(TitleScene, ReportsAnEditWhenFocusLeavesAfterAChange) {
    QSignalSpy edited(item, &TitleItem::contentEdited);
    item->setEditable(true);
    focusOut(Qt::PopupFocusReason);
    EXPECT_TRUE(item->isEditable());  // a popup keeps edit mode
    EXPECT_EQ(edited.count(), 0);     // nothing changed

    type(QStringLiteral("more "));
    focusOut(Qt::PopupFocusReason);
    EXPECT_TRUE(item->isEditable());
    EXPECT_EQ(edited.count(), 1);
    focusOut(Qt::PopupFocusReason);
    EXPECT_EQ(edited.count(), 1);  // no change since

    type(QStringLiteral("again "));
    focusOut(Qt::OtherFocusReason);
    EXPECT_FALSE(item->isEditable());
    EXPECT_EQ(edited.count(), 2);
}

TEST_F(TitleScene, SizeSetsOnlyTheTextWidth) {
    item->setSize(QSizeF(300, 50));
    const QSizeF laidOut = item->document()->size();
    item->setSize(QSizeF(300, 500));
    EXPECT_EQ(item->textWidth(), 300);
    EXPECT_EQ(item->document()->size(), laidOut);
}

TEST_F(TitleScene, CurvedTextWithASelectionIsShownStraightUntilTheSelectionGoes) {
    const QRectF straight = item->boundingRect();
    item->setArcRadius(1);
    ASSERT_TRUE(item->paintOnArcRequired());
    const QRectF curved = item->boundingRect();
    EXPECT_NE(curved, straight);

    QTextCursor cursor = item->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    item->setTextCursor(cursor);
    EXPECT_FALSE(item->paintOnArcRequired());
    EXPECT_EQ(item->boundingRect(), straight);
    item->clearSelection();
    EXPECT_TRUE(item->paintOnArcRequired());
    EXPECT_EQ(item->boundingRect(), curved);
}

// The scene's index drops an item only from where its present bounds lie:
// bent text whose bounds changed without notice stays listed where it was.
TEST(TitleItem, TheSceneForgetsCurvedTextWhoseBoundsChanged) {
    const struct {
        const char* name;
        std::function<void(TitleItem&)> change;
    } rows[] = {
        {"edit mode", [](TitleItem& item) { item.setEditable(true); }},
        {"a selection by code",
         [](TitleItem& item) {
             QTextCursor cursor = item.textCursor();
             cursor.setPosition(0);
             cursor.setPosition(4, QTextCursor::KeepAnchor);
             item.setTextCursor(cursor);
         }},
        {"shorter text", [](TitleItem& item) { item.setPlainText(QStringLiteral("T")); }},
    };
    for (const auto& row : rows) {
        QGraphicsScene scene(0, 0, 640, 360);
        auto* item = new TitleItem(QSizeF(640, 360), nullptr, nullptr);
        item->setPlainText(QStringLiteral("A title that runs along an arc"));
        item->setArcRadius(1);
        item->setPos(100, 100);
        scene.addItem(item);
        ASSERT_EQ(scene.items(scene.sceneRect()).size(), 1) << "the query builds the index";
        const QRectF curved = item->sceneBoundingRect();
        row.change(*item);
        EXPECT_NE(item->sceneBoundingRect(), curved) << row.name;
        scene.removeItem(item);
        const std::unique_ptr<TitleItem> removed(item);
        EXPECT_TRUE(scene.items(scene.sceneRect()).isEmpty()) << row.name;
    }
}

TEST_F(TitleScene, RadiiBelowOneGiveStraightText) {
    for (double r : {0.0, 0.5, -0.99}) {
        item->setArcRadius(r);
        EXPECT_FALSE(item->paintOnArcRequired()) << r;
        EXPECT_EQ(item->arcRadius(), 0.0) << r;
    }
    item->setArcRadius(-3);
    EXPECT_EQ(item->arcRadius(), -3.0);
}

TEST_F(TitleScene, ReportsTheFormatAtTheCursorWhenItChanges) {
    item->setHtml(QStringLiteral("<b>bold</b> plain"));
    std::vector<QTextCharFormat> formats;
    QObject::connect(item, &TitleItem::currentCharFormatChanged,
                     [&formats](const QTextCharFormat& format) { formats.push_back(format); });
    item->setEditable(true);
    QTextCursor cursor = item->textCursor();
    cursor.setPosition(2);
    item->setTextCursor(cursor);
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    scene.sendEvent(item, &end);
    ASSERT_FALSE(formats.empty());
    EXPECT_EQ(formats.back().fontWeight(), QFont::Normal);
    const size_t reported = formats.size();
    scene.sendEvent(item, &end);  // the same format again: nothing to report
    EXPECT_EQ(formats.size(), reported);
    EXPECT_EQ(item->currentCharFormat().fontWeight(), QFont::Normal);
}

TEST_F(TitleScene, ForwardsRichTextAcceptanceToItsTextControl) {
    item->setEditable(true);  // the text control exists from here on
    item->setAcceptRichText(false);
    EXPECT_FALSE(item->acceptRichText());
    item->setAcceptRichText(true);
    EXPECT_TRUE(item->acceptRichText());
}

TEST_F(TitleScene, TakesTheCacheTypeAsAProperty) {
    EXPECT_TRUE(item->setProperty("cacheType", QVariant::fromValue(SceneScaleCache)));
    EXPECT_EQ(item->cacheType(), SceneScaleCache);
}

// Text that names no font is set in the shipped default family and measured
// at the common resolution, whatever the screen.
TEST(TitleItem, LaysOutInTheDefaultFamilyAtTheCommonResolution) {
    TitleItem item(QSizeF(640, 360), nullptr, nullptr);
    item.setHtml(QStringLiteral("<span style=\"font-size:72pt\">Hg</span>"));
    EXPECT_EQ(QFontInfo(item.document()->defaultFont()).family(), QStringLiteral("DejaVu Sans"));
    QTextCursor cursor(item.document());
    cursor.setPosition(1);
    const QTextLayout* layout = cursor.block().layout();
    // 72 pt at 96 dots per inch is 96 pixels; DejaVu Sans lines are 1.164 em high.
    EXPECT_NEAR(layout->lineAt(0).height(), 96 * 1.164, 2.0);
}

TEST(TitleItem, PaintsItsTextInsideItsBounds) {
    QGraphicsScene scene(0, 0, 320, 180);
    auto* item = new TitleItem(QSizeF(320, 180), nullptr, nullptr);
    item->setHtml(QStringLiteral("<span style=\"font-size:36pt; color:#ffffff\">WWW</span>"));
    item->setPos(40, 30);
    scene.addItem(item);
    QImage image(320, 180, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 320, 180), QRectF(0, 0, 320, 180));
    }
    const QRect inside = item->mapRectToScene(item->boundingRect()).toAlignedRect();
    int lit = 0;
    int litOutside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 128)
                ++(inside.contains(x, y) ? lit : litOutside);
    EXPECT_GT(lit, 200);
    EXPECT_EQ(litOutside, 0);
}

TEST(TitleItem, LeavesACallersDocumentUsableAfterTheItemIsGone) {
    QTextDocument document;
    {
        TitleItem item(QSizeF(100, 100), &document, nullptr);
        item.setPlainText(QStringLiteral("text"));
    }
    document.setPlainText(QStringLiteral("laid out again without the item's image"));
    EXPECT_GT(document.size().width(), 0);
}

}  // namespace
