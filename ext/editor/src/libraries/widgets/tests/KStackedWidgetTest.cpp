#include <widgets/KStackedWidget.h>

#include "Printers.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace {

TEST(KStackedWidgetTest, SizeHintsFollowTheCurrentPage) {
    KStackedWidget stack;
    auto* small = new QLabel("small");
    auto* large = new QLabel("a much larger page\nwith two lines of text");
    stack.addWidget(small);
    stack.addWidget(large);
    ASSERT_NE(small->minimumSizeHint(), large->minimumSizeHint());

    stack.setCurrentIndex(0);
    EXPECT_EQ(stack.sizeHint(), small->minimumSizeHint());
    EXPECT_EQ(stack.minimumSizeHint(), small->minimumSizeHint());
    stack.setCurrentIndex(1);
    EXPECT_EQ(stack.sizeHint(), large->minimumSizeHint());

    stack.setAutoFit(false);
    stack.setCurrentIndex(0);
    EXPECT_GE(stack.sizeHint().width(), large->sizeHint().width()) << "the standard hint covers every page";
}

TEST(KStackedWidgetTest, EmptyStackUsesTheStandardHints) {
    KStackedWidget stack;
    EXPECT_EQ(stack.sizeHint(), stack.QFrame::sizeHint());
    EXPECT_EQ(stack.minimumSizeHint(), stack.QStackedWidget::minimumSizeHint());
}

}  // namespace
