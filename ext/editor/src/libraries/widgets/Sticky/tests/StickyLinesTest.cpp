#include "widgets/Sticky/StickyFreeLine.h"
#include "widgets/Sticky/StickyMagneticLine.h"

#include "StickyScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

using namespace StickyTest;

namespace {

struct SnapCase {
    qreal pointer;
    qreal x;
    int index;
};

// Free line with items at x 10, 20, 30: a drop lands where the pointer is.
class FreeLineSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(FreeLineSnap, CountsItemsLeftOfThePointer) {
    Scene s;
    StickyFreeLine line(nullptr);
    line.setOrigin({0, 7});
    for (qreal x : {30, 10, 20})
        line.insertItem(line.findStickyPoint({x, 0}, nullptr), s.box(x, 0, 5), false);
    StickyArea::StickyPoint const p = line.findStickyPoint({GetParam().pointer, 99}, nullptr);
    EXPECT_EQ(p.area, &line);
    EXPECT_EQ(p.pos, QPointF(GetParam().x, 7));
    EXPECT_EQ(p.index, GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Pointers, FreeLineSnap,
                         ::testing::Values(SnapCase{20, 20, 1}, SnapCase{5, 5, 0}, SnapCase{35, 35, 3}));

TEST(FreeLine, KeepsItemsInXOrderAndClampsLayoutToOrigin) {
    Scene s;
    StickyFreeLine line(nullptr);
    auto* far = s.box(0, 0, 5);
    auto* left = s.box(0, 0, 5);
    line.insertItem(point(&line, {80, 3}, 0), far, false);
    line.insertItem(point(&line, {20, 3}, 5), left, false);
    EXPECT_EQ(*line.begin(), left);
    line.setOrigin({50, 40});  // lays out with the old origin, then shifts by (50, 40)
    EXPECT_EQ(left->pos(), QPointF(70, 40));
    left->setPos(20, 0);
    line.updateLayout(nullptr);
    EXPECT_EQ(left->pos(), QPointF(50, 40));
    EXPECT_EQ(far->pos(), QPointF(130, 40));
    line.moveItem(point(&line, {200, 40}), left);
    EXPECT_EQ(*line.begin(), far);
    EXPECT_EQ(line.itemAt(point(&line, {}, 7)), nullptr);
    EXPECT_EQ(line.itemAt(point(&line, {}, -1)), nullptr);
}

// Magnetic line at origin 0 with items of widths 100, 50, 200: edges 0, 100, 150, 350.
class MagneticSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(MagneticSnap, SnapsToTheEdgeAtOrLeftOfThePointer) {
    Scene s;
    StickyMagneticLine line(nullptr);
    for (qreal w : {100, 50, 200})
        line.insertItem(point(&line, {}), s.box(0, 0, w), false);
    StickyArea::StickyPoint p = line.findStickyPoint({GetParam().pointer, 40}, nullptr);
    EXPECT_EQ(p.pos, QPointF(GetParam().x, 0));
    EXPECT_EQ(p.index, GetParam().index);

    // A placeholder between the first two items changes no edge.
    auto* placeholder = s.box(0, 0, 80);
    line.insertItem(point(&line, {}, 1), placeholder, true);
    p = line.findStickyPoint({GetParam().pointer, 40}, nullptr);
    EXPECT_EQ(p.pos, QPointF(GetParam().x, 0));
    EXPECT_EQ(p.index, GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Pointers, MagneticSnap,
                         ::testing::Values(SnapCase{120, 100, 1}, SnapCase{100, 100, 1}, SnapCase{-30, 0, 0},
                                           SnapCase{500, 350, 3}, SnapCase{149.9, 100, 1}));

struct PackCase {
    std::vector<qreal> widths;
    qreal origin;
    std::vector<qreal> xs;
    qreal width;
};

class MagneticPacking : public ::testing::TestWithParam<PackCase> {};

TEST_P(MagneticPacking, PacksEndToEndByDuration) {
    Scene s;
    StickyMagneticLine line(nullptr);
    line.setOrigin({GetParam().origin, 12});
    std::vector<QGraphicsItem*> items;
    for (qreal w : GetParam().widths) {
        items.push_back(s.box(500, 500, w));
        line.insertItem(point(&line, {}), items.back(), false);
    }
    line.updateLayout(nullptr);
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->pos(), QPointF(GetParam().xs[i], 12)) << i;
    EXPECT_DOUBLE_EQ(line.width(), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(Lines, MagneticPacking,
                         ::testing::Values(PackCase{{100, 50, 200}, 0, {0, 100, 150}, 350},
                                           PackCase{{100, 50}, 40, {40, 140}, 190},
                                           PackCase{{0, 30}, 0, {0, 0}, 30}));

TEST(MagneticLine, PlaceholderOpensAGapAndZeroWidthAddsNoEdge) {
    Scene s;
    StickyMagneticLine line(nullptr);
    auto* a = s.box(0, 0, 100);
    auto* zero = s.box(0, 0, 0);
    auto* b = s.box(0, 0, 50);
    for (auto* item : {a, zero, b})
        line.insertItem(point(&line, {}), item, false);
    EXPECT_EQ(line.findStickyPoint({200, 0}, nullptr).index, 2);  // three items, two edges after the origin
    auto* placeholder = s.box(0, 0, 80);
    line.insertItem(point(&line, {}, 1), placeholder, true);
    line.updateLayout(nullptr);
    EXPECT_EQ(b->pos().x(), 180);
}

TEST(MagneticLine, IndicesClampForItemAtAndMove) {
    Scene s;
    StickyMagneticLine line(nullptr);
    EXPECT_EQ(line.itemAt(point(&line, {}, 0)), nullptr);
    std::vector<QGraphicsItem*> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(s.box(0, 0, 10));
        line.insertItem(point(&line, {}, -1), items.back(), false);
    }
    EXPECT_EQ(line.itemAt(point(&line, {}, 7)), items[3]);
    EXPECT_EQ(line.itemAt(point(&line, {}, -4)), items[0]);
    line.moveItem(point(&line, {}, 9), items[0]);
    EXPECT_EQ(*(line.end() - 1), items[0]);
    line.removeItem(items[0]);
    line.moveItem(point(&line, {}, 0), items[0]);  // not held: nothing happens
    EXPECT_EQ(line.count(), 3);
}

TEST(MagneticLine, GroupAlignsAroundAnchorAndInsertsAsOneBlock) {
    Scene s;
    StickyMagneticLine line(nullptr);
    QList<QGraphicsItem*> group;
    for (int i = 0; i < 5; ++i)
        group.append(s.box(0, 0, 10));
    group[2]->setPos(100, 33);
    line.alignItems(group[2], group);
    std::vector<qreal> const xs{80, 90, 100, 110, 120};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(group[i]->pos(), QPointF(xs[i], 33)) << i;

    auto* first = s.box(0, 0, 100);
    line.insertItem(point(&line, {}), first, false);
    QList<QGraphicsItem*> block{s.box(0, 0, 30), s.box(0, 0, 40), s.box(0, 0, 50)};
    line.insertItems(point(&line, {100, 0}), block[0], block);
    line.updateLayout(nullptr);
    EXPECT_EQ(block[0]->pos().x(), 100);
    EXPECT_EQ(block[1]->pos().x(), 130);
    EXPECT_EQ(block[2]->pos().x(), 170);
    EXPECT_EQ(line.findStickyPoint({1000, 0}, nullptr).pos.x(), 220);
}

}  // namespace

namespace {

// Where a plain walk over the line puts a drop: the edge after the last item
// of length whose end is at or left of the pointer.
std::pair<qreal, int> walkedSnap(StickyMagneticLine const& line, qreal pointer) {
    qreal edge = line.origin().x();
    int index = 0;
    for (auto it = line.begin(); it != line.end(); ++it) {
        if (line.isPlaceholder(*it))
            continue;
        qreal const next = edge + (*it)->boundingRect().width();
        if (next == edge)
            continue;
        if (next > pointer)
            break;
        edge = next;
        ++index;
    }
    return {edge, index};
}

}  // namespace

// Random inserts, moves, removals, resizes and origins; widths of tenths, so
// that sums in another order round apart. After every change the laid-out
// places and the drops are those of a plain walk over the line.
TEST(MagneticLine, KeepsItsPlacesAndEdgesThroughEveryChange) {
    Scene s;
    StickyMagneticLine line(nullptr);
    line.setOrigin({0, 3});
    std::mt19937 random(7);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto width = [&] { return pick(4) == 0 ? 0.0 : pick(300) / 10.0; };
    std::vector<QGraphicsRectItem*> held;
    QGraphicsRectItem* placeholder = nullptr;
    for (int step = 0; step < 600; ++step) {
        int const count = line.count();
        switch (count == 0 ? 0 : pick(7)) {
        case 0:
            held.push_back(s.box(0, 0, width()));
            line.insertItem(point(&line, {}, pick(count + 2) - 1), held.back(), false);
            break;
        case 1:
            if (!placeholder) {
                placeholder = s.box(0, 0, width());
                line.insertItem(point(&line, {}, pick(count + 1)), placeholder, true);
            } else {
                line.removeItem(placeholder);
                placeholder = nullptr;
            }
            break;
        case 2:
        case 3:
            line.moveItem(point(&line, {}, pick(count)), placeholder && pick(3) != 0 ? placeholder
                                                                                  : *(line.begin() + pick(count)));
            break;
        case 4: {
            QGraphicsItem* item = *(line.begin() + pick(count));
            if (item == placeholder)
                break;
            line.removeItem(item);
            held.erase(std::find(held.begin(), held.end(), item));
            break;
        }
        case 5: {
            QGraphicsRectItem* item = held[pick(static_cast<int>(held.size()))];
            item->setRect(0, 0, width(), 20);
            item->setPos(-1, -1);
            line.noteItemChanged(item);
            break;
        }
        default:
            line.setOrigin({pick(5) * 10.5, 3});
            break;
        }
        line.updateLayout(nullptr);
        qreal x = line.origin().x();
        int index = 0;
        for (auto it = line.begin(); it != line.end(); ++it, ++index) {
            ASSERT_EQ((*it)->pos(), QPointF(x, 3)) << "step " << step << ", item " << index;
            x += (*it)->boundingRect().width();
        }
        EXPECT_EQ(line.width(), line.count() == 0 ? 0 : x) << step;
        for (qreal pointer : {-5.0, x / 3, x / 2, x - 0.05, x + 1}) {
            auto const [edge, at] = walkedSnap(line, pointer);
            StickyArea::StickyPoint const p = line.findStickyPoint({pointer, 50}, nullptr);
            ASSERT_EQ(p.pos, QPointF(edge, 3)) << "step " << step << ", pointer " << pointer;
            ASSERT_EQ(p.index, at) << "step " << step << ", pointer " << pointer;
        }
    }
}

// Random inserts at given places, moves of one item, of a group and by hand,
// with many items of the same x. After every change the line holds its items
// in x order, items of the same x in the order they had (but after a group's
// move). Drops count the items left of the pointer.
TEST(FreeLine, HoldsItsItemsInStableXOrderThroughEveryChange) {
    Scene s;
    StickyFreeLine line(nullptr);
    std::mt19937 random(11);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto x = [&] { return pick(12) * 5.0; };
    std::vector<QGraphicsItem*> expected;
    auto const byX = [](QGraphicsItem* a, QGraphicsItem* b) { return a->pos().x() < b->pos().x(); };
    for (int step = 0; step < 600; ++step) {
        int const count = line.count();
        int const op = count < 2 ? 0 : pick(4);
        switch (op) {
        case 0: {
            auto* item = s.box(0, 0, 5);
            int const index = pick(count + 3) - 1;
            line.insertItem(point(&line, {x(), 0}, index), item, false);
            expected.insert(expected.begin() + std::clamp(index, 0, count), item);
            break;
        }
        case 1:
            line.moveItem(point(&line, {x(), 0}), expected[pick(count)]);
            break;
        case 2: {
            QList<QGraphicsItem*> group{expected[pick(count)]};
            if (QGraphicsItem* other = expected[pick(count)]; other != group.front())
                group.append(other);
            qreal const shift = x() - 30;
            for (QGraphicsItem* item : group)
                item->setPos(item->pos() + QPointF(shift, 0));
            line.moveItems(point(&line, group.front()->pos()), group.front(), group);
            break;
        }
        default: {
            QGraphicsItem* item = expected[pick(count)];
            item->setPos(x(), 0);
            line.noteItemChanged(item);
            break;
        }
        }
        if (op == 2) {
            ASSERT_TRUE(std::is_permutation(line.begin(), line.end(), expected.begin(), expected.end())) << step;
            expected.assign(line.begin(), line.end());
        }
        std::stable_sort(expected.begin(), expected.end(), byX);
        ASSERT_TRUE(std::equal(line.begin(), line.end(), expected.begin(), expected.end())) << "step " << step;
        qreal const pointer = x() + 2.5 * pick(2);
        int const left = static_cast<int>(
            std::count_if(expected.begin(), expected.end(), [&](QGraphicsItem* i) { return i->pos().x() < pointer; }));
        ASSERT_EQ(line.findStickyPoint({pointer, 0}, nullptr).index, left) << "step " << step;
    }
}
