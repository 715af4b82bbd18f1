#include "TitleSceneSupport.h"

#include <logic/Overlay/TitleHelper.h>
#include <logic/Overlay/TitleOverlayProvider.h>

#include <scenebase/GraphicsEffectClip.h>
#include <titlelayer/PropertyAnimationControlled.h>
#include <titlelayer/SequentialAnimationControlled.h>
#include <titlelayer/TimelineAnimationWrapper.h>
#include <titlelayer/TimerItem.h>

#include <QtCore/QPauseAnimation>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

using TitleTest::TitleScene;
using TitleTest::textElement;

struct TitleHelperTest : testing::Test {
    TitleScene title;
    TitleHelperTest() { TitleOverlayProvider::instance(); }
};

// Text is drawn only inside its window, where its item lies.
TEST_F(TitleHelperTest, RendersTextOnlyInsideItsWindowWhereItIsPlaced) {
    QGraphicsObject* item = TitleHelper::addTimedItem(textElement("Title", 200, 300), title.timing(1000, 3000),
                                                      &title.scene);
    ASSERT_NE(item, nullptr);
    const QRectF placed = item->sceneBoundingRect();
    EXPECT_EQ(placed.topLeft(), QPointF(200, 300));
    for (int time : {0, 999, 3000, 5000}) {
        title.showTime(time);
        EXPECT_EQ(TitleTest::lightPixels(title.render(), placed).inside, 0) << time;
    }
    for (int time : {1000, 2000, 2999}) {
        title.showTime(time);
        const TitleTest::Light light = TitleTest::lightPixels(title.render(), placed);
        EXPECT_GT(light.inside, 500) << time;
        EXPECT_EQ(light.outside, 0) << time;
    }
}

TEST_F(TitleHelperTest, RescalesPlacementsFromTheReferenceFrame) {
    const Overlay::Item element = textElement("Title", 200, 300);
    std::unique_ptr<TitleItem> reference(TitleHelper::createEditItem(element, QSizeF(1280, 720)));
    EXPECT_EQ(reference->transform(), QTransform::fromTranslate(200, 300));

    TitleScene large(QSizeF(1920, 1080));
    QGraphicsObject* item = TitleHelper::addTimedItem(element, large.timing(0, 1000), &large.scene);
    EXPECT_EQ(item->transform(), QTransform::fromTranslate(200, 300) * QTransform::fromScale(1.5, 1.5));
    large.showTime(500);
    const QRectF placed = item->sceneBoundingRect();
    EXPECT_EQ(placed.topLeft(), QPointF(300, 450));
    EXPECT_GT(TitleTest::lightPixels(large.render(), placed).inside, 500);
}

TEST_F(TitleHelperTest, MakesNoItemForAnEmptyWindowOrAnUnknownType) {
    EXPECT_EQ(TitleHelper::addTimedItem(textElement("x", 0, 0), title.timing(2000, 2000), &title.scene), nullptr);
    EXPECT_EQ(TitleHelper::addTimedItem(textElement("x", 0, 0), title.timing(3000, 2000), &title.scene), nullptr);
    for (int type : {0, 16}) {
        Overlay::Item element = textElement("x", 0, 0);
        element.type = type;
        EXPECT_EQ(TitleHelper::addTimedItem(element, title.timing(0, 1000), &title.scene), nullptr) << type;
    }
    EXPECT_TRUE(title.scene.items().isEmpty());
}

TEST_F(TitleHelperTest, GivesAnUnknownRoleOnlyTheVisibilitySwitch) {
    for (const char* role : {"", "Sparkle", "fade in"}) {
        QGraphicsObject* item = TitleHelper::addTimedItem(textElement("x", 0, 0, role), title.timing(0, 1000),
                                                          &title.scene);
        EXPECT_TRUE(item->findChildren<TimelineAnimationWrapper*>().isEmpty()) << role;
    }
    QGraphicsObject* faded = TitleHelper::addTimedItem(textElement("x", 0, 0, "Fade In"), title.timing(0, 1000),
                                                       &title.scene);
    EXPECT_EQ(faded->findChildren<TimelineAnimationWrapper*>().size(), 1);
}

TEST_F(TitleHelperTest, FillsTextOutsideTheUndoHistory) {
    Overlay::Item element = textElement("Undo me", 0, 0);
    element.outline.enabled = true;
    element.outline.width = 2;
    element.outline.color = 0xffff0000u;
    std::unique_ptr<TitleItem> item(TitleHelper::createEditItem(element, QSizeF(1280, 720)));
    QTextDocument* document = item->document();
    EXPECT_TRUE(document->isUndoRedoEnabled());
    EXPECT_FALSE(document->isUndoAvailable());
    QTextCursor cursor(document);
    cursor.setPosition(1);
    const QPen outline = cursor.charFormat().textOutline();
    EXPECT_EQ(outline.color(), QColor(255, 0, 0));
    EXPECT_EQ(outline.width(), 2);
    // No width means no wrapping: the text stays on one line.
    EXPECT_EQ(document->lineCount(), 1);
}

TEST_F(TitleHelperTest, GivesATimerElementItsStoredSettings) {
    TimerItem::Settings stored;
    stored.startTime = 90000;
    stored.format = QStringLiteral("mm;ss %1");
    Overlay::Item element = textElement("01:30", 0, 0);
    element.type = Overlay::Item::Timer;
    element.text += stored.toString().toStdString();
    std::unique_ptr<TitleItem> item(TitleHelper::createEditItem(element, QSizeF(1280, 720)));
    auto* timer = dynamic_cast<TimerItem*>(item.get());
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->settings().startTime, 90000);
    EXPECT_EQ(timer->settings().format, stored.format);
}

// A speed of 0 or below would divide by zero: the scene refuses it before
// adding anything.
TEST_F(TitleHelperTest, RefusesASpeedOfZeroOrBelow) {
    for (double speed : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(TitleHelper::addTimedItem(textElement("x", 0, 0, "Fade In Out"), title.timing(0, 5000, speed),
                                               &title.scene),
                     std::invalid_argument)
            << speed;
        EXPECT_THROW(TitleHelper::scaledLength(2000, title.timing(0, 5000, speed)), std::invalid_argument);
    }
    EXPECT_TRUE(title.scene.items().isEmpty());
    EXPECT_EQ(TitleHelper::scaledLength(2000, title.timing(0, 5000, 1e-12)), std::numeric_limits<int>::max());
}

struct FadeOutCase {
    int total;
    int animation;
    int fadeLength;
    int pause;
    int fade;  // 0: no fade
};

TEST_F(TitleHelperTest, AddsAPauseOfAtLeastOneSecondBeforeAFadeOut) {
    for (const FadeOutCase& c : {FadeOutCase{5000, 1000, 500, 3500, 500}, FadeOutCase{2000, 1000, 500, 1000, 0},
                                 FadeOutCase{2500, 1000, 800, 1000, 500}}) {
        auto* item = title.scene.addText(QStringLiteral("x"));
        auto* move = TitleHelper::addPropertyAnimation(item, "x", c.animation, 0.0, 10.0, QEasingCurve::Linear);
        SequentialAnimationControlled* sequence = TitleHelper::addFadeOutToAnimation(move, item, c.total, c.fadeLength);
        ASSERT_EQ(sequence->animationCount(), c.fade > 0 ? 3 : 2) << c.total;
        EXPECT_EQ(sequence->animationAt(1)->duration(), c.pause) << c.total;
        if (c.fade > 0) {
            EXPECT_EQ(sequence->animationAt(2)->duration(), c.fade) << c.total;
        }
    }
}

// A slide opened from one edge shows nothing at the window's start, part of
// the item halfway and all of it at the end.
TEST_F(TitleHelperTest, SlidesAnItemOpenFromAnEdge) {
    for (auto direction : {TitleHelper::Up, TitleHelper::Down, TitleHelper::Left, TitleHelper::Right}) {
        TitleScene scene;
        QGraphicsObject* item = TitleHelper::addTimedItem(textElement("Slide", 100, 100), scene.timing(1000, 3000),
                                                          &scene.scene);
        auto* clip = new GraphicsEffectClip(item->boundingRect());
        item->setGraphicsEffect(clip);
        TitleHelper::addTimingWrapper(
            item, TitleHelper::addSlideEffectAppearing(item, clip, scene.timing(1000, 3000), direction,
                                                       QEasingCurve::Linear),
            scene.timing(1000, 3000));
        const QRectF placed = item->sceneBoundingRect();
        scene.showTime(1000);
        const int start = TitleTest::lightPixels(scene.render(), placed).inside;
        scene.showTime(2000);
        const int half = TitleTest::lightPixels(scene.render(), placed).inside;
        scene.showTime(2999);
        const int end = TitleTest::lightPixels(scene.render(), placed).inside;
        EXPECT_EQ(start, 0) << direction;
        EXPECT_GT(half, 0) << direction;
        EXPECT_GT(end, half) << direction;
    }
}

TEST_F(TitleHelperTest, ShiftsAnItemByItsOwnSize) {
    auto* item = TitleHelper::addTimedItem(textElement("Shift", 100, 200), title.timing(0, 1000), &title.scene);
    TitleHelper::setDefaultTransform(item);
    const QRectF m = item->sceneBoundingRect();
    const QPointF p = item->scenePos();
    auto* up = TitleHelper::addShiftAppearing(item, title.timing(0, 1000), TitleHelper::Up, QEasingCurve::Linear);
    EXPECT_EQ(up->propertyName(), QByteArray("y"));
    EXPECT_DOUBLE_EQ(up->startValue().toDouble(), p.y() + m.height());
    EXPECT_DOUBLE_EQ(up->endValue().toDouble(), p.y());
    auto* right = TitleHelper::addShiftDisappearing(item, title.timing(0, 1000), TitleHelper::Right,
                                                    QEasingCurve::Linear);
    EXPECT_EQ(right->propertyName(), QByteArray("x"));
    EXPECT_DOUBLE_EQ(right->startValue().toDouble(), p.x());
    EXPECT_DOUBLE_EQ(right->endValue().toDouble(), p.x() + m.width());
}

}  // namespace
