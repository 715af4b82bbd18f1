#include <scenevector/SvgItem.h>
#include <scenevector/SvgPaint.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsScene>

#include <gtest/gtest.h>

namespace {

// A red bar 10 wide that moves from x 0 to x 90 over 2 s and stays there.
const QString kMovingBar =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\">"
    "<rect x=\"0\" y=\"0\" width=\"10\" height=\"50\" fill=\"#ff0000\">"
    "<animate attributeName=\"x\" from=\"0\" to=\"90\" dur=\"2s\" fill=\"freeze\"/>"
    "</rect></svg>";

// The left edge of the red bar in a rendering of the item.
int barAt(SvgItem& item) {
    QGraphicsScene scene(0, 0, 100, 50);
    scene.addItem(&item);
    QImage image(100, 50, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 100, 50), QRectF(0, 0, 100, 50));
    painter.end();
    scene.removeItem(&item);
    for (int x = 0; x < 100; ++x)
        if (qRed(image.pixel(x, 25)) > 128)
            return x;
    return -1;
}

TEST(SvgItem, KeepsItsDocumentAndSize) {
    SvgItem item(kMovingBar);
    EXPECT_EQ(kMovingBar, item.toSvgText());
    EXPECT_EQ(QRectF(0, 0, 100, 50), item.boundingRect());
    EXPECT_EQ(2000, item.documentDuration());
}

struct TimeCase {
    const char* name;
    int duration;
    double speed;
    int time;
    int documentTime;
    int bar;
};

TEST(SvgItem, PlaysItsAnimationByTime) {
    const TimeCase cases[] = {
        {"start", 0, 1.0, 0, 0, 0},
        {"half way", 0, 1.0, 1000, 1000, 45},
        {"twice as fast", 0, 2.0, 500, 1000, 45},
        {"held at the end", 0, 1.0, 5000, 2000, 90},
        {"stopped at the item's duration", 600, 1.0, 1000, 600, 27},
        {"before the window", 0, 1.0, -300, 0, 0},
    };
    for (const TimeCase& c : cases) {
        SvgItem item(kMovingBar);
        item.setDuration(c.duration);
        item.setAnimationSpeed(c.speed);
        item.setCurrentTime(c.time);
        EXPECT_EQ(c.documentTime, item.documentTime()) << c.name;
        EXPECT_EQ(c.bar, barAt(item)) << c.name;
    }
}

TEST(SvgItem, SameTimeSamePicture) {
    SvgItem item(kMovingBar);
    item.setCurrentTime(1500);
    const int first = barAt(item);
    item.setCurrentTime(200);
    item.setCurrentTime(1500);
    EXPECT_EQ(first, barAt(item));
}

TEST(SvgItem, StillPictureIgnoresTime) {
    const QString still = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\">"
                          "<rect x=\"30\" width=\"10\" height=\"50\" fill=\"#ff0000\"/></svg>";
    SvgItem item(still);
    EXPECT_EQ(0, item.documentDuration());
    item.setCurrentTime(4000);
    EXPECT_EQ(30, barAt(item));
    EXPECT_EQ(still, item.toSvgText());
}

}  // namespace

namespace {

// The colour at (x, y) of a rendering of `item` on white.
QColor colourAt(SvgItem& item, int x, int y) {
    QGraphicsScene scene(0, 0, 100, 50);
    scene.addItem(&item);
    QImage image(100, 50, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 100, 50), QRectF(0, 0, 100, 50));
    painter.end();
    scene.removeItem(&item);
    return image.pixelColor(x, y);
}

// A blue square with a thick green outline, its fill given by its style.
const QString kOutlinedSquare =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\">"
    "<g><rect x=\"20\" y=\"10\" width=\"40\" height=\"30\" stroke=\"#00ff00\" stroke-width=\"8\" "
    "style=\"fill:#0000ff;opacity:1\"/></g></svg>";

TEST(SvgItem, FillAndOutlineTakeTheGivenColours) {
    SvgItem item(kOutlinedSquare);
    item.setFillColor(QColor(255, 0, 0));
    item.setOutlineColor(QColor(0, 0, 0));
    EXPECT_EQ(colourAt(item, 40, 25), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(item, 20, 25), QColor(0, 0, 0));

    // The text given back carries the colours: a new item shows the same.
    SvgItem copy(item.toSvgText());
    EXPECT_EQ(colourAt(copy, 40, 25), QColor(255, 0, 0));
    EXPECT_TRUE(item.toSvgText().contains("opacity:1")) << item.toSvgText().toStdString();
}

// Both paints at once give what the item gives setting them one by one,
// and the style keeps only its other declarations.
TEST(SvgPaint, BothPaintsAtOnceAsOneByOne) {
    SvgItem item(SvgPaint::painted(kOutlinedSquare, QColor(255, 0, 0), QColor(0, 0, 255, 128)));
    SvgItem stepwise(kOutlinedSquare);
    stepwise.setFillColor(QColor(255, 0, 0));
    stepwise.setOutlineColor(QColor(0, 0, 255, 128));
    for (const QPoint& at : {QPoint(40, 25), QPoint(20, 25), QPoint(5, 5)})
        EXPECT_EQ(colourAt(item, at.x(), at.y()), colourAt(stepwise, at.x(), at.y())) << at.x() << "," << at.y();
    EXPECT_EQ(colourAt(item, 40, 25), QColor(255, 0, 0));
    const QString text = item.toSvgText();
    EXPECT_FALSE(text.contains("fill:")) << text.toStdString();
    EXPECT_TRUE(text.contains("opacity:1")) << text.toStdString();
    EXPECT_EQ(SvgPaint::painted(kOutlinedSquare, std::nullopt, std::nullopt), kOutlinedSquare);
}

TEST(SvgItem, ATransparentColourHidesTheShape) {
    SvgItem item(kOutlinedSquare);
    item.setFillColor(QColor(0, 0, 0, 0));
    item.setOutlineColor(QColor(0, 0, 0, 0));
    EXPECT_EQ(colourAt(item, 40, 25), QColor(Qt::white));
    EXPECT_EQ(colourAt(item, 20, 25), QColor(Qt::white));
}

TEST(SvgItem, TextThatIsNoDocumentStaysAsItWas) {
    SvgItem item(QStringLiteral("not <svg"));
    item.setFillColor(Qt::red);
    EXPECT_EQ(item.toSvgText(), QStringLiteral("not <svg"));
}

}  // namespace
