#include "widgets/Sticky/StickyGrid.h"

#include "StickyScene.h"

#include <gtest/gtest.h>

using namespace StickyTest;

namespace {

struct FlowCase {
    char const* name;
    StickyGrid::Direction direction;
    qreal width;
    qreal height;
    qreal firstWidth;  // the first item's width; the others are 100 x 50
    std::vector<QPointF> expected;
};

class GridFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(GridFlow, PlacesItemsInSlots) {
    Scene s;
    StickyGrid grid(nullptr);
    grid.setSpacing({10, 20});
    std::vector<QGraphicsItem*> items;
    for (size_t i = 0; i < GetParam().expected.size(); ++i) {
        items.push_back(s.box(0, 0, i == 0 ? GetParam().firstWidth : 100, 50));
        grid.insertItem(point(&grid, {}), items.back(), false);
    }
    grid.setDirection(GetParam().direction);
    if (GetParam().width != 0)
        grid.setWidth(GetParam().width);
    if (GetParam().height != 0)
        grid.setHeight(GetParam().height);
    grid.updateLayout(nullptr);
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->pos(), GetParam().expected[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Grids, GridFlow,
    ::testing::Values(
        FlowCase{"TwoPerRow", StickyGrid::Horizontal, 300, 0, 100, {{0, 0}, {110, 0}, {0, 70}, {110, 70}, {0, 140}}},
        FlowCase{"ExactFitStays", StickyGrid::Horizontal, 320, 0, 100, {{0, 0}, {110, 0}, {220, 0}, {0, 70}}},
        FlowCase{"UnsetWidth", StickyGrid::Horizontal, 0, 0, 100, {{0, 20}, {0, 90}, {0, 160}}},
        FlowCase{"TooWideFirst", StickyGrid::Horizontal, 300, 0, 400, {{0, 20}, {0, 90}}},
        FlowCase{"Columns", StickyGrid::Vertical, 0, 120, 100, {{0, 0}, {0, 70}, {110, 0}, {110, 70}}}),
    [](auto const& info) { return std::string(info.param.name); });

struct GridFixture : ::testing::Test {
    Scene s;
    StickyGrid grid{nullptr};
    std::vector<QGraphicsItem*> items;

    void fill(int n) {
        grid.setSpacing({10, 20});
        grid.setWidth(300);
        for (int i = 0; i < n; ++i) {
            items.push_back(s.box(0, 0, 100, 50));
            grid.insertItem(point(&grid, {}), items.back(), false);
        }
        grid.updateLayout(nullptr);
    }
};

TEST_F(GridFixture, SnapsToNearestSlotWithOriginWinningTies) {
    fill(3);
    StickyArea::StickyPoint p = grid.findStickyPoint({100, 10}, nullptr);
    EXPECT_EQ(p.index, 1);
    EXPECT_EQ(p.pos, QPointF(110, 0));
    p = grid.findStickyPoint({55, 0}, nullptr);
    EXPECT_EQ(p.index, 0);
    EXPECT_EQ(p.pos, QPointF(0, 0));
    EXPECT_EQ(grid.itemAt(point(&grid, {}, 9)), items[2]);

    // Inserting at a slot pushes that item and the ones after it on.
    auto* dropped = s.box(0, 0, 100, 50);
    grid.insertItem(grid.findStickyPoint({100, 10}, dropped), dropped, false);
    grid.updateLayout(nullptr);
    EXPECT_EQ(dropped->pos(), QPointF(110, 0));
    EXPECT_EQ(items[1]->pos(), QPointF(0, 70));
}

TEST_F(GridFixture, EmptyGridAndRect) {
    EXPECT_EQ(grid.itemAt(point(&grid, {}, 0)), nullptr);
    EXPECT_EQ(grid.rect(), QRectF(0, 0, 0, 0));
    EXPECT_EQ(grid.width(), -1);
    auto* a = s.box(10, 10, 100, 50);
    grid.insertItem(point(&grid, {10, 10}), a, false);
    EXPECT_EQ(grid.rect(), QRectF(10, 10, 100, 50));
}

TEST_F(GridFixture, SettersRelayOutOnlyForTheirDirection) {
    fill(3);
    items[0]->setPos(-5, -5);
    grid.setSpacing({10 + 1e-13, 20});
    EXPECT_EQ(items[0]->pos(), QPointF(-5, -5));
    grid.setHeight(10);
    EXPECT_EQ(items[0]->pos(), QPointF(-5, -5));
    grid.setWidth(500);
    EXPECT_EQ(items[2]->pos(), QPointF(220, 0));
}

TEST_F(GridFixture, DraggedGroupCascadesIntoAPile) {
    fill(7);
    QList<QGraphicsItem*> group;
    for (int i = 6; i >= 0; --i)
        group.append(items[i]);
    QGraphicsItem* anchor = items[3];
    anchor->setPos(200, 300);
    grid.alignItems(anchor, group);
    std::vector<QPointF> const pile{{205, 295}, {210, 290}, {215, 285}, {220, 280},
                                    {225, 275}, {225, 275}, {225, 275}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(group[i], items[i]) << "sorted by grid order";
        EXPECT_EQ(items[i]->pos(), pile[i]) << i;
    }
}

TEST_F(GridFixture, SortItemsReordersTheFlow) {
    fill(3);
    items[0]->setData(0, 3);
    items[1]->setData(0, 1);
    items[2]->setData(0, 2);
    grid.sortItems([](QGraphicsItem* a, QGraphicsItem* b) { return a->data(0).toInt() < b->data(0).toInt(); });
    EXPECT_EQ(items[1]->pos(), QPointF(0, 0));
    EXPECT_EQ(items[0]->pos(), QPointF(0, 70));
}

}  // namespace
