#include "qtaids/HoverGroup.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QWidget>

#include <memory>

namespace {

using Korvel::Util::HoverGroup;

const QColor kHovered(200, 0, 0);

// A window of three frames side by side, a fourth inside the first, all
// styled to turn red while hovered; the group joins the first, the inner
// and the second frame, the third stays out.
class HoverGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.setStyleSheet(
            QStringLiteral("QFrame { background: white; } QFrame:hover { background: rgb(200, 0, 0); }"));
        window.setFixedSize(330, 100);
        auto* layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        for (QFrame*& frame : frames) {
            frame = new QFrame(&window);
            layout->addWidget(frame);
        }
        inner = new QFrame(frames[0]);
        inner->setGeometry(10, 10, 30, 30);
        group = new HoverGroup(&window);
        group->addItem(frames[0]);
        group->addItem(inner);
        group->addItem(frames[1]);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::mouseMove(&window, QPoint(325, 5));
    }

    static QColor colourOf(QWidget* widget) {
        return widget->grab().toImage().pixelColor(widget->width() - 2, widget->height() - 2);
    }
    void move(QWidget* widget, QPoint at = QPoint(2, 2)) { QTest::mouseMove(widget, at); }

    QWidget window;
    QFrame* frames[3] = {};
    QFrame* inner = nullptr;
    HoverGroup* group = nullptr;
};

TEST_F(HoverGroupTest, HoveringOneMemberShowsEveryMemberHoveredAndLeavingShowsNone) {
    move(frames[1]);
    EXPECT_TRUE(group->isHovered());
    for (QWidget* member : {static_cast<QWidget*>(frames[0]), static_cast<QWidget*>(inner),
                            static_cast<QWidget*>(frames[1])}) {
        EXPECT_TRUE(member->testAttribute(Qt::WA_UnderMouse));
        EXPECT_EQ(colourOf(member), kHovered) << "a member is painted with the :hover rule";
    }
    EXPECT_FALSE(frames[2]->testAttribute(Qt::WA_UnderMouse));
    EXPECT_NE(colourOf(frames[2]), kHovered) << "a widget outside the group keeps its look";

    move(frames[2]);
    EXPECT_FALSE(group->isHovered());
    for (QWidget* member : {static_cast<QWidget*>(frames[0]), static_cast<QWidget*>(inner),
                            static_cast<QWidget*>(frames[1])}) {
        EXPECT_FALSE(member->testAttribute(Qt::WA_UnderMouse));
        EXPECT_NE(colourOf(member), kHovered);
    }
}

TEST_F(HoverGroupTest, LeavingAMemberForAnotherKeepsTheGroupHovered) {
    move(frames[0]);
    move(inner, QPoint(5, 5));
    ASSERT_TRUE(inner->testAttribute(Qt::WA_UnderMouse));
    // Back out of the inner member into its parent member.
    move(frames[0], QPoint(60, 60));
    EXPECT_TRUE(group->isHovered());
    EXPECT_TRUE(inner->testAttribute(Qt::WA_UnderMouse)) << "the parent member is still hovered";
    EXPECT_EQ(colourOf(frames[1]), kHovered);

    move(frames[1]);
    EXPECT_TRUE(group->isHovered());
    EXPECT_TRUE(frames[0]->testAttribute(Qt::WA_UnderMouse));
}

TEST_F(HoverGroupTest, AMemberAddedWhileHoveredShowsHoveredAndAGoneMemberIsDropped) {
    move(frames[0]);
    group->addItem(frames[2]);
    EXPECT_TRUE(frames[2]->testAttribute(Qt::WA_UnderMouse));
    EXPECT_EQ(colourOf(frames[2]), kHovered);

    delete frames[1];
    frames[1] = nullptr;
    move(frames[2]);
    EXPECT_TRUE(group->isHovered());
    EXPECT_TRUE(frames[0]->testAttribute(Qt::WA_UnderMouse));
}

}  // namespace
