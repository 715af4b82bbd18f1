#include <titlelayer/ArcTextPainter.h>
#include <titlelayer/TitleFont.h>

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace {

constexpr double kWidth = 400;

// Painter paths draw arcs as Bezier curves, which stray from the circle by
// less than 0.03 % of its radius.
constexpr double kOnCircle = 5e-4;  // of the radius
constexpr double kAngle = 2e-3;     // radians
constexpr double kAlong = 0.1;      // pixels along the arc

struct Circle {
    QPointF centre;
    double radius;
};

// The circle of `radius` through a line's leftmost and rightmost points,
// its centre below them on a rainbow and above them on a smile.
Circle circleOfRadius(QPointF left, QPointF right, double radius, bool rainbow) {
    const QPointF chord = right - left;
    const double length = std::hypot(chord.x(), chord.y());
    const double apex = std::sqrt(std::max(0.0, radius * radius - length * length / 4));
    const QPointF down(-chord.y() / length, chord.x() / length);
    return {(left + right) / 2 + (rainbow ? apex : -apex) * down, radius};
}

QPointF bottomCentre(const QRectF& rect) { return {rect.center().x(), rect.bottom()}; }

// A character as placed: where its bottom centre landed, and the straight
// position along its line it came from.
struct Placed {
    QPointF point;
    double straightX;
    QTransform transform;
};

std::vector<Placed> placedIn(const ArcTextPainter& painter, int from, int to) {
    std::vector<Placed> placed;
    const auto chars = painter.characters();
    for (int i = from; i < to; ++i) {
        const auto& c = chars[i];
        if (c.rect.width() > 0 && c.rect.height() > 0)
            placed.push_back({c.transform.map(bottomCentre(c.rect)), c.rect.center().x(), c.transform});
    }
    return placed;
}

std::unique_ptr<QTextDocument> document(const QString& text) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(defaultTitleFont());
    doc->setPlainText(text);
    doc->setTextWidth(kWidth);
    return doc;
}

// Checks that every character of `placed` sits on one circle of `radius`,
// spaced along it as on the straight line, turned along it, standing outside
// the circle (rainbow) or inside it (smile). Returns the circle.
Circle expectOnArc(const std::vector<Placed>& placed, double radius, bool rainbow) {
    EXPECT_GE(placed.size(), 3u);
    const Circle circle = circleOfRadius(placed.front().point, placed.back().point, radius, rainbow);
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        const QPointF out = p.point - circle.centre;
        EXPECT_NEAR(std::hypot(out.x(), out.y()), radius, kOnCircle * radius) << "character " << i;
        // The baseline runs along the tangent.
        const QPointF along = p.transform.map(QPointF(1, 0)) - p.transform.map(QPointF(0, 0));
        EXPECT_NEAR(QPointF::dotProduct(along, out) / std::hypot(out.x(), out.y()), 0.0, kAngle) << "character " << i;
        // Upright text points away from the centre on a rainbow, towards it on a smile.
        const QPointF up = p.transform.map(QPointF(0, -1)) - p.transform.map(QPointF(0, 0));
        EXPECT_EQ(QPointF::dotProduct(up, out) > 0, rainbow) << "character " << i;
        if (i == 0)
            continue;
        // Arc length between neighbours equals their straight distance.
        const QPointF prev = placed[i - 1].point - circle.centre;
        double angle = std::abs(std::atan2(out.y(), out.x()) - std::atan2(prev.y(), prev.x()));
        if (angle > M_PI)
            angle = 2 * M_PI - angle;
        EXPECT_NEAR(angle * radius, p.straightX - placed[i - 1].straightX, kAlong) << "character " << i;
    }
    return circle;
}

struct RadiusCase {
    const char* name;
    double radius;
};

std::ostream& operator<<(std::ostream& out, const RadiusCase& c) { return out << c.name; }

class ArcTextOneLine : public testing::TestWithParam<RadiusCase> {};

TEST_P(ArcTextOneLine, SetsEveryCharacterOnTheArcAtItsStraightDistance) {
    const double r = GetParam().radius;
    auto doc = document(QStringLiteral("Curved title text"));
    ArcTextPainter painter(doc.get(), r);
    const double w = doc->documentLayout()->documentSize().width();
    const auto placed = placedIn(painter, 0, doc->characterCount() - 1);
    ASSERT_EQ(placed.size(), 17u);
    expectOnArc(placed, std::abs(r) * w / M_PI, r > 0);
    // The bent text lies inside the bounds, which start at the origin.
    const QRectF bounds = painter.boundingRect();
    EXPECT_EQ(bounds.topLeft(), QPointF(0, 0));
    for (const auto& c : painter.characters())
        EXPECT_TRUE(bounds.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(c.transform.mapRect(c.rect)));
}

INSTANTIATE_TEST_SUITE_P(Radii, ArcTextOneLine,
                         testing::Values(RadiusCase{"HalfCircleUp", 1}, RadiusCase{"Up2", 2},
                                         RadiusCase{"NearlyStraightUp", 40}, RadiusCase{"HalfCircleDown", -1},
                                         RadiusCase{"Down3", -3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The angle of `point` seen from `centre`, counter-clockwise from three
// o'clock with y pointing up, in radians.
double angleFrom(const QPointF& centre, const QPointF& point) {
    return std::atan2(centre.y() - point.y(), point.x() - centre.x());
}

TEST(ArcTextPainter, RadiusOneStartsTheTextAtTheLeftEndOfAHalfCircle) {
    auto doc = document(QString(60, QLatin1Char('m')));
    doc->setTextWidth(-1);
    ArcTextPainter painter(doc.get(), 1);
    const double w = doc->documentLayout()->documentSize().width();
    const double radius = w / M_PI;
    const auto placed = placedIn(painter, 0, 60);
    const Circle circle = expectOnArc(placed, radius, true);
    // Straight position x lands at arc length x from the left end of the
    // horizontal diameter, so x = W would be its right end.
    for (const Placed& p : placed)
        EXPECT_NEAR(angleFrom(circle.centre, p.point), M_PI - p.straightX / radius, kAngle);
}

struct AlignCase {
    const char* name;
    Qt::Alignment alignment;
    double shareOfSlack;  // of (inner arc length - W)
};

std::ostream& operator<<(std::ostream& out, const AlignCase& c) { return out << c.name; }

class ArcTextAlignment : public testing::TestWithParam<AlignCase> {};

// The inner line of a rainbow spans the outer line's angle on a shorter arc;
// right-aligned text is shifted by the whole difference between that arc's
// length and the width, centred text by half of it.
TEST_P(ArcTextAlignment, ShiftsTheInnerLineByItsShareOfTheShorterArc) {
    auto doc = document(QStringLiteral("A long upper line of title text\nshort"));
    QTextCursor cursor(doc.get());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(GetParam().alignment);
    cursor.mergeBlockFormat(format);
    const double r = 2;
    ArcTextPainter painter(doc.get(), r);
    const double w = doc->documentLayout()->documentSize().width();
    const QTextBlock lower = doc->lastBlock();
    const double inner = r * w / M_PI - lower.layout()->lineAt(0).height();
    const double span = M_PI / r;
    const double slack = inner * span - w;
    const auto placed = placedIn(painter, lower.position(), lower.position() + 5);
    const Circle circle = expectOnArc(placed, inner, true);
    for (const Placed& p : placed)
        EXPECT_NEAR(angleFrom(circle.centre, p.point),
                    M_PI / 2 + span / 2 - (p.straightX + GetParam().shareOfSlack * slack) / inner, kAngle);
}

INSTANTIATE_TEST_SUITE_P(Alignments, ArcTextAlignment,
                         testing::Values(AlignCase{"Left", Qt::AlignLeft, 0.0},
                                         AlignCase{"Justify", Qt::AlignJustify, 0.0},
                                         AlignCase{"Centre", Qt::AlignHCenter, 0.5},
                                         AlignCase{"Right", Qt::AlignRight, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArcTextPainter, AcceptsOnlyRadiiOfMagnitudeOneOrMore) {
    for (double r : {1.0, -1.0, 2.5, -40.0})
        EXPECT_TRUE(ArcTextPainter::isRadiusValid(r)) << r;
    for (double r : {0.0, 0.5, -0.99, 0.999999})
        EXPECT_FALSE(ArcTextPainter::isRadiusValid(r)) << r;
}

// Two lines share a centre; the inner one's circle is smaller by the height
// of the line between them.
// A quarter turn about the square's centre moves each corner to the next
// one, forward or backward; a full turn or none changes nothing.
TEST(ArcTextPainter, RotatesAPolygonAboutACentre) {
    QTextDocument document(QStringLiteral("x"));
    const ArcTextPainter painter(&document, 1.0);
    const QPolygonF square({QPointF(0, 0), QPointF(2, 0), QPointF(2, 2), QPointF(0, 2)});
    struct Turn {
        double angle;
        bool reverse;
        QPolygonF expected;
    };
    const Turn turns[] = {
        {M_PI / 2, false, QPolygonF({QPointF(2, 0), QPointF(2, 2), QPointF(0, 2), QPointF(0, 0)})},
        {M_PI / 2, true, QPolygonF({QPointF(0, 2), QPointF(0, 0), QPointF(2, 0), QPointF(2, 2)})},
        {-M_PI / 2, true, QPolygonF({QPointF(2, 0), QPointF(2, 2), QPointF(0, 2), QPointF(0, 0)})},
        {M_PI, false, QPolygonF({QPointF(2, 2), QPointF(0, 2), QPointF(0, 0), QPointF(2, 0)})},
        {2 * M_PI, true, square},
        {0, false, square},
    };
    for (const Turn& turn : turns) {
        const QPolygonF turned = painter.rotateRect(turn.angle, QPointF(1, 1), square, turn.reverse);
        ASSERT_EQ(turned.size(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(turned[i].x(), turn.expected[i].x(), 1e-12) << turn.angle << " corner " << i;
            EXPECT_NEAR(turned[i].y(), turn.expected[i].y(), 1e-12) << turn.angle << " corner " << i;
        }
    }
    // About another centre the polygon's own centre moves along.
    const QPolygonF moved = painter.rotateRect(M_PI / 2, QPointF(0, 0), square, false);
    EXPECT_NEAR(moved.boundingRect().center().x(), -1.0, 1e-12);
    EXPECT_NEAR(moved.boundingRect().center().y(), 1.0, 1e-12);
}

TEST(ArcTextPainter, InnerLinesSitOnSmallerCirclesAroundTheSameCentre) {
    for (double r : {2.0, -2.0}) {
        auto doc = document(QStringLiteral("Upper line of text\nLower line of text"));
        ArcTextPainter painter(doc.get(), r);
        const double w = doc->documentLayout()->documentSize().width();
        const QTextBlock upper = doc->begin();
        const QTextBlock lower = upper.next();
        const double lowerHeight = lower.layout()->lineAt(0).height();
        const double outer = std::abs(r) * w / M_PI;
        const bool rainbow = r > 0;
        const Circle upperCircle = expectOnArc(placedIn(painter, upper.position(), upper.position() + 18),
                                               rainbow ? outer : outer - lowerHeight, rainbow);
        const Circle lowerCircle = expectOnArc(placedIn(painter, lower.position(), lower.position() + 18),
                                               rainbow ? outer - lowerHeight : outer, rainbow);
        EXPECT_NEAR(upperCircle.centre.x(), lowerCircle.centre.x(), kOnCircle * outer) << r;
        EXPECT_NEAR(upperCircle.centre.y(), lowerCircle.centre.y(), kOnCircle * outer) << r;
    }
}

TEST(ArcTextPainter, EmptyDocumentHasNoCharactersAndTheDocumentsBounds) {
    QTextDocument doc;
    doc.setTextWidth(kWidth);
    ArcTextPainter painter(&doc, 2);
    EXPECT_TRUE(painter.characters().empty());
    const QSizeF size = doc.documentLayout()->documentSize();
    EXPECT_EQ(painter.boundingRect(), QRectF(QPointF(0, 0), size));
}

TEST(ArcTextPainter, LeavesParagraphSeparatorsUnplaced) {
    auto doc = document(QStringLiteral("ab\ncd"));
    ArcTextPainter painter(doc.get(), 2);
    const auto chars = painter.characters();
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[2].rect.width(), 0.0);
    EXPECT_TRUE(chars[2].transform.isIdentity());
    for (int i : {0, 1, 3, 4})
        EXPECT_FALSE(chars[i].transform.isIdentity()) << i;
}

TEST(ArcTextPainter, ReportsGrownBoundsOncePerRelayoutButNotTheFirstLayout) {
    auto doc = document(QStringLiteral("ab"));
    doc->setTextWidth(-1);
    ArcTextPainter painter(doc.get(), 2);
    QSignalSpy changed(&painter, &ArcTextPainter::geometryChanged);
    const QRectF before = painter.boundingRect();
    QTextCursor cursor(doc.get());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("cdefgh"));
    EXPECT_GT(painter.boundingRect().width(), before.width());
    EXPECT_EQ(changed.count(), 1);
}

TEST(ArcTextPainter, PaintsTheTextAlongTheArcAndLeavesTheDocumentAsItWas) {
    auto doc = document(QString(30, QLatin1Char('M')));
    doc->setTextWidth(-1);
    ArcTextPainter painter(doc.get(), 1);
    const QRectF bounds = painter.boundingRect();
    QImage image(bounds.size().toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setPen(Qt::black);
        painter.paint(&p);
    }
    // Ink at the arc's top middle and at both ends low down, none at the
    // bottom middle inside the half circle.
    auto inkIn = [&image](const QRectF& area) {
        int ink = 0;
        const QRect r = area.toAlignedRect().intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        return ink;
    };
    const auto chars = painter.characters();
    for (int i : {0, 15, 29})
        EXPECT_GT(inkIn(chars[i].transform.mapRect(chars[i].rect)), 0) << "character " << i;
    const double h = bounds.height();
    EXPECT_EQ(inkIn(QRectF(bounds.width() * 0.4, h * 0.7, bounds.width() * 0.2, h * 0.3)), 0);
    // No character is left transparent afterwards.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        EXPECT_TRUE(block.layout()->formats().isEmpty());
}

// Painting keeps the bent text between frames; every change of the document
// shows in the next frame.
TEST(ArcTextPainter, RepaintsTheSameTextAndFollowsItsChanges) {
    auto doc = document(QString(20, QLatin1Char('M')));
    doc->setTextWidth(-1);
    ArcTextPainter painter(doc.get(), 1);
    const QSize size = painter.boundingRect().size().toSize() + QSize(2, 2);
    auto frame = [&] {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        painter.paint(&p);
        return image;
    };
    auto redIn = [](const QImage& image) {
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 80;
            }
        return red;
    };
    const QImage first = frame();
    EXPECT_EQ(frame(), first);
    EXPECT_EQ(redIn(first), 0);

    QTextCursor cursor(doc.get());
    cursor.select(QTextCursor::Document);
    QTextCharFormat red;
    red.setForeground(Qt::red);
    cursor.mergeCharFormat(red);
    EXPECT_GT(redIn(frame()), 0);
}

}  // namespace
