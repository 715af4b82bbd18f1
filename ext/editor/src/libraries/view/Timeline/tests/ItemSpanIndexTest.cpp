// The index of items by the scene x they span, against a walk over them.
#include "view/Timeline/ItemSpanIndex.h"

#include <QtWidgets/QGraphicsRectItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace {

using Found = std::set<QGraphicsItem*>;

Found asSet(const QVector<QGraphicsItem*>& items) {
    EXPECT_EQ(std::set<QGraphicsItem*>(items.begin(), items.end()).size(), static_cast<std::size_t>(items.size()))
        << "each item once";
    return Found(items.begin(), items.end());
}

TEST(ItemSpanIndexTest, FindsTheItemsASpanMeetsAtTheirEdgesAndOfEveryWidth) {
    QGraphicsRectItem a, b, c, d, e;
    ItemSpanIndex index;
    index.place(&a, 0, 1000);
    index.place(&b, 1000, 1000);             // no width
    index.place(&c, 1500, 1500.5);           // less than one unit
    index.place(&d, -3600000, 36000000);     // ten hours, starting far left
    index.place(&e, 1024, 2048);             // exactly a power of two wide
    const struct {
        qreal left, right;
        Found expected;
    } rows[] = {
        {-10, -1, {&d}},
        {999, 999, {&a, &d}},
        {1000, 1000, {&a, &b, &d}},   // both edges count
        {1001, 1023, {&d}},
        {1500.25, 1600, {&c, &d, &e}},
        {2048, 2048, {&d, &e}},
        {2049, 1e9, {&d}},
        {36000001, 1e12, {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(asSet(index.across(row.left, row.right)), row.expected) << row.left << " to " << row.right;
}

TEST(ItemSpanIndexTest, MovingAndRemovingAnItemLeavesNoTraceWhereItWas) {
    QGraphicsRectItem a, b;
    ItemSpanIndex index;
    index.place(&a, 0, 10);
    index.place(&b, 0, 100000);
    index.place(&a, 5000, 5010);  // moved, to another level too
    index.place(&b, 7000, 7001);
    EXPECT_EQ(asSet(index.across(0, 4999)), Found{});
    EXPECT_EQ(asSet(index.across(5005, 7000)), (Found{&a, &b}));
    index.remove(&a);
    index.remove(&a);  // a second time does nothing
    EXPECT_EQ(asSet(index.across(0, 1e9)), Found{&b});
    EXPECT_EQ(index.size(), 1);
}

// Random places, moves and removals of items from no width to hours wide,
// each followed by random lookups: the index finds what a walk over the
// items finds.
TEST(ItemSpanIndexTest, FindsWhatAWalkFindsThroughRandomChanges) {
    std::vector<std::unique_ptr<QGraphicsRectItem>> items;
    for (int n = 0; n < 300; ++n)
        items.push_back(std::make_unique<QGraphicsRectItem>());
    std::map<QGraphicsItem*, std::pair<qreal, qreal>> spans;
    ItemSpanIndex index;
    std::mt19937 random(5);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto x = [&] { return pick(200000) * 0.5 - 1000; };
    const auto width = [&] {
        switch (pick(4)) {
        case 0: return 0.0;
        case 1: return pick(8) * 0.25;
        case 2: return 1.0 * (1 << pick(20));
        default: return pick(3600000) * 1.0;
        }
    };
    for (int step = 0; step < 3000; ++step) {
        QGraphicsItem* item = items[pick(static_cast<int>(items.size()))].get();
        if (pick(5) == 0) {
            index.remove(item);
            spans.erase(item);
        } else {
            const qreal left = x();
            const qreal right = left + width();
            index.place(item, left, right);
            spans[item] = {left, right};
        }
        ASSERT_EQ(index.size(), static_cast<int>(spans.size()));
        for (int query = 0; query < 3; ++query) {
            const qreal left = x();
            const qreal right = left + (pick(2) ? width() : pick(40000));
            Found walked;
            for (const auto& [kept, span] : spans)
                if (span.second >= left && span.first <= right)
                    walked.insert(kept);
            ASSERT_EQ(asSet(index.across(left, right)), walked) << "step " << step << ", " << left << " to " << right;
        }
    }
}

}  // namespace
