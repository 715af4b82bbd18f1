#include <stagetools/EditorStylingObject.h>

#include <gtest/gtest.h>

namespace {

class EditorStylingObjectTest : public ::testing::Test {
protected:
    EditorStylingObjectTest() {
        styling.penWidth = 1.5;
        styling.handleSize_ = 9;
        styling.brushColor0 = Qt::white;
        styling.brushColor0Highlighted = Qt::yellow;
        styling.penColor0 = Qt::black;
        styling.penColor0Highlighted = Qt::darkGray;
        styling.penColor1 = Qt::blue;
        styling.penColor1Highlighted = Qt::cyan;
        styling.penColor2 = Qt::red;
        styling.penColor2Highlighted = Qt::magenta;
        styling.brushColor4 = QColor(0, 0, 0, 128);
        styling.rebuildMap();
    }

    EditorStylingObject styling;
};

TEST_F(EditorStylingObjectTest, GivesTheTableOfTheLastRebuild) {
    struct Case {
        StylingObject::Style style;
        bool highlighted;
        Qt::BrushStyle brushStyle;
        QColor brushColor;
        QColor penColor;
        Qt::PenStyle penStyle;
    };
    const Case cases[] = {
        {StylingObject::Style(0), false, Qt::SolidPattern, Qt::white, Qt::black, Qt::SolidLine},
        {StylingObject::Style(0), true, Qt::SolidPattern, Qt::yellow, Qt::darkGray, Qt::SolidLine},
        {StylingObject::Style(1), false, Qt::NoBrush, QColor(Qt::black), Qt::blue, Qt::SolidLine},
        {StylingObject::Style(2), true, Qt::NoBrush, QColor(Qt::black), Qt::magenta, Qt::SolidLine},
        {StylingObject::Style(3), true, Qt::NoBrush, QColor(Qt::black), Qt::cyan, Qt::CustomDashLine},
        {StylingObject::Style(4), true, Qt::SolidPattern, QColor(0, 0, 0, 128), QColor(Qt::black), Qt::SolidLine},
    };
    for (const Case& c : cases) {
        const QBrush brush = styling.brush(c.style, c.highlighted);
        const QPen pen = styling.pen(c.style, c.highlighted);
        EXPECT_EQ(brush.style(), c.brushStyle) << c.style;
        if (c.brushStyle == Qt::SolidPattern) {
            EXPECT_EQ(brush.color(), c.brushColor) << c.style;
        }
        EXPECT_EQ(pen.color(), c.penColor) << c.style;
        EXPECT_EQ(pen.style(), c.penStyle) << c.style;
        if (c.style != 4) {
            EXPECT_DOUBLE_EQ(pen.widthF(), 1.5) << c.style;
            EXPECT_TRUE(pen.isCosmetic()) << c.style;
        }
    }
    EXPECT_EQ(styling.pen(StylingObject::Style(3), true).dashPattern(), (QVector<qreal>{4, 4}));
    EXPECT_EQ(styling.handleSize(), 9);
}

TEST_F(EditorStylingObjectTest, WithoutHighlightPensThePenIgnoresTheHighlight) {
    styling.highlightPens = false;
    EXPECT_EQ(styling.pen(StylingObject::Style(1), true).color(), QColor(Qt::blue));
    EXPECT_EQ(styling.brush(StylingObject::Style(0), true).color(), QColor(Qt::yellow)) << "brushes still do";
}

TEST_F(EditorStylingObjectTest, ChangesWaitForTheNextRebuild) {
    styling.penColor1 = Qt::green;
    EXPECT_EQ(styling.pen(StylingObject::Style(1), false).color(), QColor(Qt::blue));
    styling.rebuildMap();
    EXPECT_EQ(styling.pen(StylingObject::Style(1), false).color(), QColor(Qt::green));
}

}  // namespace
