#include <widgets/KFrame.h>

#include "Printers.h"

#include <QtCore/QVariant>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>

#include <functional>

#include <gtest/gtest.h>

namespace {

TEST(KFrameTest, WithoutLayoutEveryPropertyReadsMinusOne) {
    KFrame frame;
    frame.setLayoutMargin(4);
    frame.setLayoutSpacing(4);
    for (const char* name : {"layoutMargin", "layoutMarginLeft", "layoutMarginRight", "layoutMarginTop",
                             "layoutMarginBottom", "layoutSpacing", "layoutHSpacing", "layoutVSpacing"})
        EXPECT_EQ(frame.property(name).toInt(), -1) << name;
}

TEST(KFrameTest, MarginsReadTheCommonValueOrMinusOne) {
    KFrame frame;
    auto* layout = new QVBoxLayout(&frame);
    frame.setProperty("layoutMargin", 7);
    EXPECT_EQ(layout->contentsMargins(), QMargins(7, 7, 7, 7));
    EXPECT_EQ(frame.layoutMargin(), 7);
    frame.setProperty("layoutMarginTop", 2);
    frame.setProperty("layoutMarginRight", 3);
    EXPECT_EQ(layout->contentsMargins(), QMargins(7, 2, 3, 7));
    EXPECT_EQ(frame.layoutMargin(), -1);
    EXPECT_EQ(frame.layoutMarginLeft(), 7);
    EXPECT_EQ(frame.layoutMarginBottom(), 7);
}

TEST(KFrameTest, DirectedSpacingsFollowTheLayoutKind) {
    struct Case {
        const char* name;
        std::function<QLayout*(QWidget*)> make;
        bool horizontal, vertical;  // whether each direction is kept apart
    };
    const Case cases[] = {
        {"grid", [](QWidget* w) { return new QGridLayout(w); }, true, true},
        {"form", [](QWidget* w) { return new QFormLayout(w); }, true, true},
        {"horizontal box", [](QWidget* w) { return new QHBoxLayout(w); }, true, false},
        {"vertical box", [](QWidget* w) { return new QVBoxLayout(w); }, false, true},
        {"right-to-left box", [](QWidget* w) { return new QBoxLayout(QBoxLayout::RightToLeft, w); }, true, false},
    };
    for (const Case& c : cases) {
        KFrame frame;
        c.make(&frame);
        frame.setLayoutHSpacing(11);
        frame.setLayoutVSpacing(13);
        EXPECT_EQ(frame.layoutHSpacing(), c.horizontal ? 11 : -1) << c.name;
        EXPECT_EQ(frame.layoutVSpacing(), c.vertical ? 13 : -1) << c.name;
    }
}

TEST(KFrameTest, SpacingIsTheLayoutsSpacing) {
    KFrame frame;
    auto* layout = new QHBoxLayout(&frame);
    frame.setProperty("layoutSpacing", 9);
    EXPECT_EQ(layout->spacing(), 9);
    EXPECT_EQ(frame.layoutSpacing(), 9);
}

}  // namespace
