#include <scenebase/CachedDrawer.h>
#include <scenebase/CommonDPI.h>
#include <scenebase/DrawContext.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <gtest/gtest.h>

namespace {

// A drawer whose draw function fills its 10 x 10 area with `colour` and
// counts its calls.
struct Fixture {
    int draws = 0;
    int repaints = 0;
    QColor colour = Qt::red;
    QRectF exposed;
    int dpi = 0;
    CachedDrawer drawer{[this](DrawContext* c) {
        ++draws;
        exposed = c->option()->exposedRect;
        dpi = c->painter()->device()->logicalDpiX();
        c->painter()->fillRect(QRectF(0, 0, 10, 10), colour);
    }};

    Fixture() { QObject::connect(&drawer, &CachedDrawer::paintNeeded, [this] { ++repaints; }); }

    QImage paint(const QTransform& sceneTransform = QTransform()) {
        QImage target(20, 20, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::transparent);
        QPainter painter(&target);
        QStyleOptionGraphicsItem option;
        option.exposedRect = QRectF(0, 0, 5, 5);
        DrawContextText context(&painter, QRectF(0, 0, 10, 10), sceneTransform, &option, nullptr);
        drawer.paint(&context);
        return target;
    }
};

TEST(CachedDrawer, WithoutCacheDrawsOnEveryPaint) {
    Fixture f;
    EXPECT_EQ(NoCache, f.drawer.cacheType());
    const QImage first = f.paint();
    f.paint();
    EXPECT_EQ(2, f.draws);
    EXPECT_EQ(QColor(Qt::red).rgba(), first.pixel(5, 5));
    EXPECT_EQ(0u, first.pixel(15, 15));
    // The caller's own option reaches the draw function.
    EXPECT_EQ(QRectF(0, 0, 5, 5), f.exposed);
}

TEST(CachedDrawer, CacheDrawsOnceAndRepaintsThePicture) {
    Fixture f;
    f.drawer.setCacheType(SceneScaleCache);
    const QImage first = f.paint();
    const QImage second = f.paint();
    EXPECT_EQ(1, f.draws);
    EXPECT_EQ(QColor(Qt::red).rgba(), second.pixel(5, 5));
    EXPECT_EQ(0u, second.pixel(15, 15));
    EXPECT_EQ(first, second);
    // The cache is drawn whole, at the common resolution.
    EXPECT_EQ(QRectF(0, 0, 10, 10), f.exposed);
    EXPECT_EQ(kCommonDPI, f.dpi);
}

TEST(CachedDrawer, InvalidateAsksForRepaintAndRedraws) {
    Fixture f;
    f.drawer.setCacheType(SceneScaleCache);
    f.paint();
    const int repaintsBefore = f.repaints;
    f.colour = Qt::blue;
    EXPECT_EQ(QColor(Qt::red).rgba(), f.paint().pixel(5, 5)) << "kept picture until invalidated";
    f.drawer.invalidate();
    EXPECT_EQ(repaintsBefore + 1, f.repaints);
    EXPECT_EQ(QColor(Qt::blue).rgba(), f.paint().pixel(5, 5));
    EXPECT_EQ(2, f.draws);
}

TEST(CachedDrawer, NewSceneScaleRedraws) {
    Fixture f;
    f.drawer.setCacheType(SceneScaleCache);
    f.paint();
    f.paint(QTransform::fromTranslate(30, 40));
    EXPECT_EQ(1, f.draws) << "a move keeps the picture";
    f.paint(QTransform::fromScale(2, 2));
    EXPECT_EQ(2, f.draws);
}

TEST(CachedDrawer, ChangingTheTypeAsksForRepaint) {
    Fixture f;
    f.drawer.setCacheType(SceneScaleCache);
    EXPECT_EQ(1, f.repaints);
    f.drawer.setCacheType(SceneScaleCache);
    EXPECT_EQ(1, f.repaints);
    f.paint();
    f.drawer.setCacheType(NoCache);
    EXPECT_EQ(2, f.repaints);
    f.paint();
    f.paint();
    EXPECT_EQ(3, f.draws);
}

TEST(CachedDrawer, TypeTravelsAsAVariant) {
    const QVariant v = QVariant::fromValue(CacheType(3));
    EXPECT_EQ(SceneScaleCache, v.value<CacheType>());
}

TEST(CommonDPI, GivesTheImageTheCommonResolution) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.setDotsPerMeterX(1000);
    image.setDotsPerMeterY(5000);
    applyCommonDPI(image);
    EXPECT_EQ(kCommonDPI, image.logicalDpiX());
    EXPECT_EQ(kCommonDPI, image.logicalDpiY());
}

}  // namespace
