#include "widgets/Sticky/StickyCompositeArea.h"
#include "widgets/Sticky/StickyFreeLine.h"

#include "StickyScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

using namespace StickyTest;

namespace {

struct Composite : ::testing::Test {
    Scene s;
    StickyCompositeArea composite{nullptr};
    StickyFreeLine slot0{nullptr};
    StickyFreeLine slot1{nullptr};
    StickyFreeLine slot2{nullptr};
    QGraphicsItem* root0 = s.box(0, 0, 100);
    QGraphicsItem* root1 = s.box(200, 0, 100);

    void SetUp() override {
        slot0.setOrigin({0, 50});
        slot1.setOrigin({0, 50});
        composite.addStickySlot(&slot0, root0);
        composite.addStickySlot(&slot1, root1);
    }
};

TEST(CompositeEmpty, AcceptsNothingAndPlacesNothing) {
    Scene s;
    StickyCompositeArea composite(nullptr);
    auto* a = s.box(0, 0, 10);
    EXPECT_FALSE(composite.isAcceptable({a}));
    StickyArea::StickyPoint const p = composite.findStickyPoint({30, 30}, a);
    EXPECT_EQ(p.area, &composite);
    EXPECT_EQ(p.index, -1);
    EXPECT_EQ(p.pos, QPointF(0, 0));
    EXPECT_EQ(composite.itemAt(p), nullptr);
    composite.insertItem(p, a, false);
    EXPECT_FALSE(composite.contains(a));
}

TEST_F(Composite, RoutesToNearestSlotLowerSlotOnTies) {
    auto* a = s.box(0, 0, 10);
    EXPECT_FALSE(composite.isAcceptable({a, root0}));
    EXPECT_TRUE(composite.isAcceptable({a}));
    StickyArea::StickyPoint p = composite.findStickyPoint({40, 50}, a);  // both slots snap at (40, 50)
    EXPECT_EQ(p.index, 0);
    slot1.setOrigin({0, 100});
    p = composite.findStickyPoint({40, 90}, a);
    EXPECT_EQ(p.index, 1);
    composite.insertItem(p, a, true);
    EXPECT_TRUE(slot1.contains(a));
    EXPECT_FALSE(slot1.isPlaceholder(a));
    EXPECT_EQ(composite.rootOf(a), root1);
    EXPECT_EQ(composite.itemSlot(a), &slot1);
    EXPECT_EQ(composite.itemPoint(a).index, 1);
    EXPECT_EQ(composite.itemAt(point(&composite, {40, 100}, 1)), a);
    EXPECT_EQ(composite.itemAt(point(&composite, {40, 100}, 5)), nullptr);
}

// The slot a finder names takes the item wherever it is dropped; an item it
// names no slot of the composite for goes to the nearest slot.
TEST_F(Composite, AFinderSendsAnItemToTheSlotItNames) {
    auto* named = s.box(0, 0, 10);
    auto* stranger = s.box(0, 0, 10);
    auto* unnamed = s.box(0, 0, 10);
    slot1.setOrigin({0, 100});
    composite.setSlotFinder([&](QGraphicsItem* item) -> StickyArea* {
        if (item == named)
            return &slot1;
        return item == stranger ? &slot2 : nullptr;
    });
    StickyArea::StickyPoint const p = composite.findStickyPoint({40, 50}, named);
    EXPECT_EQ(p.index, 1);
    composite.insertItem(p, named, false);
    EXPECT_TRUE(slot1.contains(named));
    for (QGraphicsItem* item : {stranger, unnamed}) {
        EXPECT_EQ(composite.findStickyPoint({40, 50}, item).index, 0);
        EXPECT_EQ(composite.findStickyPoint({40, 95}, item).index, 1);
    }
}

TEST_F(Composite, MoveChangesSlotAndUnknownSlotInsertsNothing) {
    auto* a = s.box(0, 0, 10);
    composite.insertItem(point(&composite, {40, 50}, 0), a, false);
    composite.moveItem(point(&composite, {70, 50}, 1), a);
    EXPECT_FALSE(slot0.contains(a));
    EXPECT_TRUE(slot1.contains(a));
    EXPECT_EQ(a->pos(), QPointF(70, 50));
    auto* b = s.box(0, 0, 10);
    composite.insertItem(point(&composite, {40, 50}, 5), b, false);
    EXPECT_FALSE(composite.contains(b));
    EXPECT_EQ(composite.itemPoint(b).index, 0);
    composite.removeItem(a);
    EXPECT_FALSE(slot1.contains(a));
    EXPECT_EQ(composite.count(), 0);
}

TEST_F(Composite, SlotNumbersGrowWhileTheLastSlotStays) {
    composite.addStickySlot(&slot2, nullptr);
    composite.removeStickySlot(&slot1);
    StickyFreeLine extra(nullptr);
    composite.addStickySlot(&extra, nullptr);
    auto* a = s.box(0, 0, 10);
    composite.insertItem(point(&composite, {0, 0}, 3), a, false);
    EXPECT_TRUE(extra.contains(a));
    composite.removeItem(a);
    composite.removeStickySlot(&extra);
    composite.removeStickySlot(&slot2);
    composite.addStickySlot(&extra, nullptr);
    composite.insertItem(point(&composite, {0, 0}, 1), a, false);
    EXPECT_TRUE(extra.contains(a));
}

TEST_F(Composite, AnItemBelongsToItsSlotOnlyWhileItsAreaIsASlotThatHoldsIt) {
    auto* a = s.box(0, 0, 10);
    composite.insertItem(point(&composite, {40, 50}, 1), a, false);
    ASSERT_EQ(composite.itemSlot(a), &slot1);
    composite.removeStickySlot(&slot1);
    EXPECT_EQ(composite.itemSlot(a), nullptr);
    EXPECT_EQ(composite.rootOf(a), nullptr);
    composite.addStickySlot(&slot1, root0);
    EXPECT_EQ(composite.itemSlot(a), &slot1) << "the area is a slot again";
    EXPECT_EQ(composite.rootOf(a), root0) << "with its new root";
    slot1.removeItem(a);
    EXPECT_EQ(composite.itemSlot(a), nullptr) << "taken out of the area behind the composite's back";
    composite.removeItem(a);
    EXPECT_FALSE(composite.contains(a));
}

TEST_F(Composite, LayoutRelaysOutSlotsOnlyWhenItHoldsItems) {
    auto* own = s.box(0, 0, 10);
    slot0.insertItem(point(&slot0, {20, 0}), own, false);
    composite.updateLayout(nullptr);
    EXPECT_EQ(own->pos(), QPointF(20, 0));
    auto* a = s.box(0, 0, 10);
    composite.insertItem(point(&composite, {40, 50}, 1), a, false);
    composite.updateLayout(nullptr);
    EXPECT_EQ(own->pos(), QPointF(20, 50));
}

// A slot that counts its layout passes.
struct CountedLine : StickyFreeLine {
    using StickyFreeLine::StickyFreeLine;
    int passes = 0;

protected:
    void updateLayoutInner(QGraphicsItem* item) override {
        ++passes;
        StickyFreeLine::updateLayoutInner(item);
    }
};

// Each slot holds one item; a change through the composite lays out the
// slots it touched, once, and no other.
TEST(CompositeLayout, LaysOutOnlyTheSlotsChangedThroughIt) {
    Scene s;
    StickyCompositeArea composite(nullptr);
    std::vector<std::unique_ptr<CountedLine>> lines;
    std::vector<QGraphicsItem*> held;
    for (int n = 0; n < 4; ++n) {
        lines.push_back(std::make_unique<CountedLine>(nullptr));
        lines.back()->setOrigin({0, 40.0 * n});
        composite.addStickySlot(lines.back().get(), s.box(100.0 * n, 0, 100));
        held.push_back(s.box(0, 0, 10));
        composite.insertItem(point(&composite, {100.0 * n, 40.0 * n}, n), held.back(), false);
    }
    auto const passes = [&] {
        std::vector<int> counts;
        for (auto const& slot : lines)
            counts.push_back(std::exchange(slot->passes, 0));
        return counts;
    };
    passes();
    composite.updateLayout(nullptr);
    EXPECT_EQ(passes(), (std::vector<int>{1, 1, 1, 1}));

    composite.updateLayout(nullptr);
    EXPECT_EQ(passes(), (std::vector<int>{0, 0, 0, 0}));

    composite.moveItem(point(&composite, {150, 120}, 3), held[1]);
    composite.updateLayout(nullptr);
    EXPECT_EQ(passes(), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_TRUE(lines[3]->contains(held[1]));
    EXPECT_EQ(held[1]->pos(), QPointF(150, 120));

    composite.removeItem(held[2]);
    composite.updateLayout(nullptr);
    EXPECT_EQ(passes(), (std::vector<int>{0, 0, 1, 0}));
}

// Random changes through the composite, through its slots and by hand, each
// told as the program tells them: after each, the composite's width and height
// are what a walk over its items measures, and the walk meets each held item
// once. A removed slot leaves its items in the composite, where they stay put.
TEST(CompositeGeometry, KeepsItsWidthAndHeightThroughEveryChange) {
    Scene s;
    StickyCompositeArea composite(nullptr);
    std::vector<std::unique_ptr<StickyFreeLine>> lines;
    std::vector<QGraphicsRectItem*> held;
    StickyArea* wanted = nullptr;
    composite.setSlotFinder([&](QGraphicsItem*) { return wanted; });
    std::mt19937 random(11);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto x = [&] { return pick(60) * 7.0 - 20; };
    auto size = [&] { return 5.0 + pick(30) * 4; };
    auto slotPoint = [&](QGraphicsItem* item) {
        wanted = lines[pick(static_cast<int>(lines.size()))].get();
        return composite.findStickyPoint({x(), 0}, item);
    };
    for (int step = 0; step < 2000; ++step) {
        int const op = lines.empty() ? 0 : held.empty() ? 1 : pick(11);
        QGraphicsRectItem* item = held.empty() ? nullptr : held[pick(static_cast<int>(held.size()))];
        StickyArea* slot = item ? composite.itemSlot(item) : nullptr;
        switch (op) {
        case 0:
            lines.push_back(std::make_unique<StickyFreeLine>(nullptr));
            lines.back()->setOrigin({x(), 20.0 + pick(5) * 30});
            composite.addStickySlot(lines.back().get(), s.box(0, 0, 10));
            break;
        case 1:
        case 2: {
            QGraphicsRectItem* added = s.box(0, 0, size(), size());
            composite.insertItem(slotPoint(added), added, false);
            if (composite.contains(added))
                held.push_back(added);
            break;
        }
        case 3:
            composite.moveItem(slotPoint(item), item);
            break;
        case 4:
            composite.removeItem(item);
            held.erase(std::find(held.begin(), held.end(), item));
            delete item;
            break;
        case 5: {
            auto const line = lines.begin() + pick(static_cast<int>(lines.size()));
            (*line)->setOrigin({x(), (*line)->origin().y() + pick(3) * 10 - 10});
            break;
        }
        case 6:
            // The owner resizes and moves an item and tells the composite or,
            // for an item still in a slot, that slot.
            item->setRect(0, 0, size(), size());
            item->setX(item->x() + pick(5) * 3 - 6);
            if (slot && pick(2))
                slot->noteItemChanged(item);
            else
                composite.noteItemChanged(item);
            break;
        case 7:
            if (slot)
                slot->updateLayout(nullptr);
            else
                composite.updateLayout(nullptr);
            break;
        case 8:
            composite.setOrigin({pick(3) * 10.0, pick(3) * 15.0});
            break;
        case 9:
            composite.setVerticalDirection(pick(2) ? StickyArea::Upwards : StickyArea::Downwards);
            break;
        default:
            if (lines.size() > 1 && pick(3) == 0) {
                auto const line = lines.begin() + pick(static_cast<int>(lines.size()));
                composite.removeStickySlot(line->get());
                lines.erase(line);
            }
            break;
        }
        ASSERT_EQ(composite.width(), composite.StickyArea::width()) << "step " << step << ", change " << op;
        ASSERT_EQ(composite.height(), composite.StickyArea::height()) << "step " << step << ", change " << op;
        std::vector<QGraphicsItem*> walked(composite.begin(), composite.end());
        std::vector<QGraphicsItem*> placed(held.begin(), held.end());
        std::sort(walked.begin(), walked.end());
        std::sort(placed.begin(), placed.end());
        ASSERT_EQ(walked, placed) << "step " << step << ", change " << op;
    }
}

// A slot that goes first leaves the composite, which then neither offers it
// nor reaches for it when it goes itself.
TEST(CompositeSlots, ASlotDestroyedFirstLeavesTheComposite) {
    Scene s;
    StickyCompositeArea composite(nullptr);
    auto slot = std::make_unique<StickyFreeLine>(nullptr);
    composite.addStickySlot(slot.get(), s.box(0, 0, 100));
    QGraphicsItem* item = s.box(0, 0, 10);
    ASSERT_TRUE(composite.isAcceptable({item}));
    composite.insertItem(composite.findStickyPoint({0, 0}, item), item, false);
    slot.reset();
    EXPECT_FALSE(composite.isAcceptable({item}));
    EXPECT_EQ(composite.itemSlot(item), nullptr);
    EXPECT_EQ(composite.width(), 10);
}

}  // namespace
