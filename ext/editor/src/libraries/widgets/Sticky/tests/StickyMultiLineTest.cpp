#include "widgets/Sticky/StickyMultiLine.h"

#include "StickyScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace StickyTest;

namespace {

struct MultiLine : ::testing::Test {
    Scene s;
    StickyMultiLine line{nullptr};

    QGraphicsItem* put(qreal x, qreal w, int level) {
        auto* item = s.box(x, 0, w);
        StickyArea::StickyPoint p = line.findStickyPoint({x, 0}, item);
        p.level = level;
        line.insertItem(p, item, false);
        return item;
    }
};

TEST_F(MultiLine, NearestLevelIncludingANewTopLevel) {
    EXPECT_EQ(line.findStickyPoint({0, 500}, nullptr).level, 0);
    EXPECT_EQ(line.findStickyPoint({0, 500}, nullptr).pos.y(), 0);
    put(0, 10, 0);
    put(20, 10, 1);
    StickyArea::StickyPoint p = line.findStickyPoint({5, 1000}, nullptr);
    EXPECT_EQ(p.level, 2);
    EXPECT_EQ(p.pos, QPointF(5, 60));
    line.setVerticalDirection(StickyArea::Upwards);
    EXPECT_EQ(line.findStickyPoint({5, -31}, nullptr).level, 1);
    EXPECT_EQ(line.levelY(1), -30);
}

struct NearestCase {
    char const* name;
    StickyArea::VerticalDirection direction;
    qreal y;
    int level;
};

// Levels 0, 2 and 5 occupied, the line's origin at y 100, levels 30 apart.
class NearestLevel : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestLevel, IsTheNearestOccupiedOrTheNewTopTheLowerOfTwoAsNear) {
    Scene s;
    StickyMultiLine line(nullptr);
    line.setOrigin({0, 100});
    line.setVerticalDirection(GetParam().direction);
    qreal x = 0;
    for (int level : {5, 0, 2, 2}) {
        auto* item = s.box(x, 0, 10);
        StickyArea::StickyPoint p = line.findStickyPoint({x, 0}, item);
        p.level = level;
        line.insertItem(p, item, false);
        line.storeKeyState();
        x += 20;
    }
    EXPECT_EQ(line.nearestLevel(GetParam().y), GetParam().level);
    StickyArea::StickyPoint const p = line.findStickyPoint({500, GetParam().y}, nullptr);
    EXPECT_EQ(p.level, GetParam().level);
    EXPECT_EQ(p.pos.y(), line.levelY(GetParam().level));
}

INSTANTIATE_TEST_SUITE_P(
    Pointers, NearestLevel,
    ::testing::Values(NearestCase{"OnTheFirst", StickyArea::Downwards, 100, 0},
                      NearestCase{"NearerTheFirst", StickyArea::Downwards, 129, 0},
                      NearestCase{"MidwayTakesTheLower", StickyArea::Downwards, 130, 0},
                      NearestCase{"NearerTheNextOccupied", StickyArea::Downwards, 131, 2},
                      NearestCase{"OverAnEmptyLevel", StickyArea::Downwards, 220, 5},
                      NearestCase{"MidwayToTheNewTop", StickyArea::Downwards, 265, 5},
                      NearestCase{"NearerTheNewTop", StickyArea::Downwards, 266, 6},
                      NearestCase{"FarBeyond", StickyArea::Downwards, 1e12, 6},
                      NearestCase{"FarBefore", StickyArea::Downwards, -1e12, 0},
                      NearestCase{"UpwardsMidway", StickyArea::Upwards, 70, 0},
                      NearestCase{"UpwardsNearerTheNext", StickyArea::Upwards, 69, 2},
                      NearestCase{"UpwardsFarBeyond", StickyArea::Upwards, -500, 6},
                      NearestCase{"UpwardsBelowTheOrigin", StickyArea::Upwards, 400, 0}),
    [](auto const& info) { return std::string(info.param.name); });

struct StackCase {
    char const* name;
    bool bInsertedLast;  // otherwise A is inserted after B was confirmed
    qreal bx;
    int aLevel;
    int bLevel;
};

class Stacking : public ::testing::TestWithParam<StackCase> {};

TEST_P(Stacking, PushesTheOlderOverlappingItemUp) {
    Scene s;
    StickyMultiLine line(nullptr);
    auto* a = s.box(0, 0, 100);
    auto* b = s.box(GetParam().bx, 0, 100);
    auto insert = [&](QGraphicsItem* item) {
        line.insertItem(point(&line, item->pos(), -1, 0), item, false);
        line.storeKeyState();
    };
    if (GetParam().bInsertedLast) {
        insert(a);
        insert(b);
    } else {
        insert(b);
        insert(a);
    }
    line.updateLayout(nullptr);
    EXPECT_EQ(line.level(a), GetParam().aLevel);
    EXPECT_EQ(line.level(b), GetParam().bLevel);
    EXPECT_EQ(a->pos().y(), line.levelY(GetParam().aLevel));
}

INSTANTIATE_TEST_SUITE_P(Overlaps, Stacking,
                         ::testing::Values(StackCase{"BLast", true, 50, 1, 0}, StackCase{"ALast", false, 50, 0, 1},
                                           StackCase{"Touching", true, 100, 0, 0}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(MultiLine, PushCascadesUpwards) {
    auto* a = put(0, 100, 0);
    auto* b = put(0, 100, 1);
    line.storeKeyState();
    auto* c = put(50, 100, 0);
    EXPECT_EQ(line.level(c), 0);
    EXPECT_EQ(line.level(a), 1);
    EXPECT_EQ(line.level(b), 2);
}

TEST_F(MultiLine, PlaceholderPushesAsideAndKeyStateRestoresAfterDrag) {
    auto* a = put(0, 100, 0);
    auto* b = put(300, 100, 0);
    line.storeKeyState();
    auto* placeholder = s.box(0, 0, 100);
    line.insertItem(point(&line, {50, 0}, -1, 0), placeholder, true);
    line.updateLayout(nullptr);
    EXPECT_EQ(line.level(a), 1);
    line.moveItem(point(&line, {250, 0}, -1, 0), placeholder);
    line.updateLayout(nullptr);
    EXPECT_EQ(line.level(a), 0);
    EXPECT_EQ(line.level(b), 1);
    EXPECT_EQ(a->pos().y(), 0);
    EXPECT_EQ(b->pos().y(), 30);
    line.removeItem(placeholder);
    line.updateLayout(nullptr);
    EXPECT_EQ(line.level(b), 0);
    EXPECT_EQ(b->pos().y(), 0);
}

TEST_F(MultiLine, GroupInsertKeepsRowsAndNeverGoesBelowLevelZero) {
    put(1000, 10, 0);
    line.storeKeyState();
    QList<QGraphicsItem*> group{s.box(0, 0, 50), s.box(0, 30, 50), s.box(0, 60, 50)};
    line.insertItems(point(&line, {400, 0}, -1, 0), group[2], group);
    line.updateLayout(nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(line.level(group[i]), i) << i;
        EXPECT_EQ(group[i]->pos(), QPointF(400, 30 * i)) << i;
    }
}

TEST_F(MultiLine, GroupAlignStacksRowsAroundTheAnchor) {
    QList<QGraphicsItem*> group{s.box(0, 0, 50), s.box(10, 0, 50), s.box(200, 0, 50)};
    group[1]->setPos(10, 100);
    line.alignItems(group[1], group);
    EXPECT_EQ(group[0]->pos(), QPointF(0, 70));  // row 0, one level below the anchor's row
    EXPECT_EQ(group[1]->pos(), QPointF(10, 100));
    EXPECT_EQ(group[2]->pos(), QPointF(200, 70));
}

TEST_F(MultiLine, LevelStateTruncatesSceneY) {
    QList<QGraphicsItem*> items{s.box(0, 10.2, 1), s.box(0, 10.9, 1), s.box(0, -0.5, 1), s.box(0, 0.3, 1)};
    auto state = line.getLevelState(items);
    EXPECT_EQ(state[items[0]], state[items[1]]);
    EXPECT_EQ(state[items[2]], state[items[3]]);
    line.setVerticalDirection(StickyArea::Upwards);
    EXPECT_EQ(line.getLevelState(items)[items[0]], -10);
}

// A width noted before the next layout pass counts for the items put in
// after it, on a line never laid out and on one laid out before.
TEST_F(MultiLine, AWidthNotedBeforeTheLayoutCountsForTheNextInsert) {
    for (bool laidOut : {false, true}) {
        StickyMultiLine fresh(nullptr);
        const auto putOn = [&](qreal x, qreal w) {
            auto* item = s.box(x, 0, w);
            StickyArea::StickyPoint p = fresh.findStickyPoint({x, 0}, item);
            p.level = 0;
            fresh.insertItem(p, item, false);
            return item;
        };
        putOn(-300, 10);
        if (laidOut)
            fresh.updateLayout(nullptr);
        QGraphicsRectItem* widened = putOn(0, 10);
        widened->setRect(0, 0, 100, 20);
        fresh.noteItemChanged(widened);
        // Leveled apart from the one that follows.
        putOn(500, 10);
        QGraphicsRectItem* later = putOn(50, 10);
        EXPECT_NE(fresh.level(widened), fresh.level(later)) << "laid out first: " << laidOut;
        // Narrowed again, it no longer reaches the next one.
        widened->setRect(0, 0, 10, 20);
        fresh.noteItemChanged(widened);
        putOn(700, 10);
        QGraphicsRectItem* clear = putOn(60, 10);
        EXPECT_EQ(fresh.level(clear), 0) << "laid out first: " << laidOut;
    }
}

TEST_F(MultiLine, RemovalErasesLevelsAndUnknownItemsGetLevelZero) {
    auto* a = put(0, 100, 2);
    line.storeKeyState();
    line.removeItem(a);
    EXPECT_EQ(line.itemPoint(a).index, -1);
    EXPECT_EQ(line.itemPoint(a).level, 0);
    auto* b = put(0, 100, 0);
    EXPECT_EQ(line.level(b), 0);
}

}  // namespace

// Two lines take the same random changes, with many items of the same x,
// overlaps that push items up through several levels, items far wider than
// the rest and key states stored and reset. The second line's origin moves
// down and back before each change, which makes it level and lay out every
// item; the first levels only the runs that changed. After each change both
// hold their items on the same levels and places, and each line's width and
// height are those a walk over its items measures. Every item has a width: one
// of none at another's x is pushed or not by the order a pass meets the two
// in, so a whole pass may move it again where nothing changed.
TEST(MultiLineRuns, LevelAsAWholePassDoesThroughEveryChange) {
    Scene s;
    StickyMultiLine runs(nullptr);
    StickyMultiLine whole(nullptr);
    runs.setVerticalDirection(StickyArea::Upwards);
    whole.setVerticalDirection(StickyArea::Upwards);
    std::mt19937 random(7);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto x = [&] { return pick(40) * 5.0 - 10; };
    auto width = [&] { return pick(10) == 0 ? 80.0 + pick(120) : 2.5 * (1 + pick(8)); };
    std::vector<std::pair<QGraphicsRectItem*, QGraphicsRectItem*>> held;
    bool down = false;
    for (int step = 0; step < 1500; ++step) {
        down = !down;
        whole.setOrigin({0, down ? 100.0 : 0.0});
        int const count = static_cast<int>(held.size());
        int const op = count < 3 ? 0 : pick(8);
        auto const pair = count > 0 ? held[pick(count)] : std::pair<QGraphicsRectItem*, QGraphicsRectItem*>{};
        auto const place = [&](StickyMultiLine& line, QGraphicsRectItem* item, QPointF at, int level) {
            StickyArea::StickyPoint p = line.findStickyPoint(at, item);
            p.level = level;
            return p;
        };
        switch (op) {
        case 0:
        case 1: {
            qreal const at = x();
            qreal const w = width();
            int const level = pick(4);
            QGraphicsRectItem* a = s.box(at, 0, w);
            QGraphicsRectItem* b = s.box(at, 0, w);
            runs.insertItem(place(runs, a, {at, 0}, level), a, false);
            whole.insertItem(place(whole, b, {at, 0}, level), b, false);
            held.emplace_back(a, b);
            break;
        }
        case 2: {
            qreal const at = x();
            int const level = pick(5);
            runs.moveItem(place(runs, pair.first, {at, 0}, level), pair.first);
            whole.moveItem(place(whole, pair.second, {at, 0}, level), pair.second);
            break;
        }
        case 3: {
            runs.removeItem(pair.first);
            whole.removeItem(pair.second);
            held.erase(std::find(held.begin(), held.end(), pair));
            delete pair.first;
            delete pair.second;
            break;
        }
        case 4: {
            qreal const w = width();
            qreal const at = x();
            for (auto [line, item] : {std::pair{&runs, pair.first}, std::pair{&whole, pair.second}}) {
                item->setRect(0, 0, w, 20);
                item->setX(at);
                line->noteItemChanged(item);
            }
            break;
        }
        case 5:
            runs.storeKeyState();
            whole.storeKeyState();
            break;
        case 6:
            runs.resetKeyState();
            whole.resetKeyState();
            break;
        default:
            runs.updateLayout(pair.first);
            whole.updateLayout(pair.second);
            break;
        }
        ASSERT_EQ(runs.width(), runs.StickyArea::width()) << "before the layout, step " << step;
        ASSERT_EQ(runs.height(), runs.StickyArea::height()) << "before the layout, step " << step;
        runs.updateLayout(nullptr);
        whole.updateLayout(nullptr);
        for (std::size_t n = 0; n < held.size(); ++n) {
            auto const [a, b] = held[n];
            ASSERT_EQ(runs.level(a), whole.level(b)) << "step " << step << ", item " << n;
            ASSERT_EQ(a->pos(), b->pos() - whole.origin()) << "step " << step << ", item " << n;
        }
        ASSERT_EQ(runs.width(), runs.StickyArea::width()) << step;
        ASSERT_EQ(runs.height(), runs.StickyArea::height()) << step;
        ASSERT_EQ(whole.height(), whole.StickyArea::height()) << step;
    }
}
