#include <widgets/QLedMatrix.h>

#include "Printers.h"
#include "Screenshots.h"
#include "WarningLog.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace {

const unsigned int kDark = QColor(34, 34, 34).rgba();

// The centre pixel of LED (row, column) when each LED cell is 10 pixels,
// the widget exactly fits the grid plus nothing.
QColor ledPixel(const QImage& image, int row, int column) {
    return QColor(image.pixel(5 + 10 * column, 5 + 10 * row));
}

TEST(QLedMatrixTest, NewMatrixHasNoLedsAndAWarnedDefaultSize) {
    QLedMatrix matrix;
    WarningLog log;
    EXPECT_EQ(matrix.sizeHint(), QSize(10, 10));
    ASSERT_EQ(log.messages.size(), 1);
    EXPECT_EQ(log.messages.at(0), "QLedMatrix::sizeHint: no rows or columns to display, defaulting size to (10,10)");

    matrix.resize(20, 20);
    const QImage image = matrix.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(Qt::black));
}

TEST(QLedMatrixTest, RowsAndColumnsInEitherOrderGiveTheSameGrid) {
    QLedMatrix rowsFirst, columnsFirst;
    rowsFirst.setRowCount(3);
    rowsFirst.setColumnCount(4);
    columnsFirst.setColumnCount(4);
    columnsFirst.setRowCount(3);
    for (QLedMatrix* matrix : {&rowsFirst, &columnsFirst}) {
        EXPECT_EQ(matrix->sizeHint(), QSize(40, 30));
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_EQ(matrix->colorAt(row, column), kDark);
    }
    rowsFirst.setRowCount(-1);
    EXPECT_EQ(rowsFirst.rowCount(), 3);
}

TEST(QLedMatrixTest, OutOfGridAccessWarnsAndChangesNothing) {
    QLedMatrix matrix;
    matrix.setRowCount(7);
    matrix.setColumnCount(2);
    WarningLog log;
    matrix.setColorAt(7, 0, QLedMatrix::Red);
    matrix.setColorAt(0, -1, QLedMatrix::Red);
    EXPECT_EQ(matrix.colorAt(0, 2), kDark);
    ASSERT_EQ(log.messages.size(), 3);
    EXPECT_EQ(log.messages.at(0), "QLedMatrix::setColorAt: coordinate (row=7, col=0) out of range");
    EXPECT_EQ(log.messages.at(2), "QLedMatrix::colorAt: coordinate (row=0, col=2) out of range");
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(matrix.colorAt(row, column), kDark);
}

TEST(QLedMatrixTest, ColorMapSetsNamedLedsAndSkipsOthers) {
    QLedMatrix matrix;
    matrix.setRowCount(2);
    matrix.setColumnCount(2);
    matrix.setColorAt(1, 1, QLedMatrix::Blue);
    WarningLog log;
    matrix.setColorMap({{QLedMatrix::Red, QLedMatrix::Green, QLedMatrix::Yellow}});
    EXPECT_EQ(matrix.colorAt(0, 0), static_cast<unsigned int>(QLedMatrix::Red));
    EXPECT_EQ(matrix.colorAt(1, 0), static_cast<unsigned int>(QLedMatrix::Green));
    EXPECT_EQ(matrix.colorAt(1, 1), static_cast<unsigned int>(QLedMatrix::Blue)) << "not named in the map";
    EXPECT_EQ(log.messages.size(), 1);
}

TEST(QLedMatrixTest, NewDarkColourRecoloursOnlyUnlitLeds) {
    QLedMatrix matrix;
    matrix.setRowCount(1);
    matrix.setColumnCount(3);
    matrix.setColorAt(0, 1, QLedMatrix::Orange);
    matrix.setDarkLedColor(QColor(34, 34, 34, 100));
    EXPECT_EQ(matrix.colorAt(0, 0), QColor(34, 34, 34, 100).rgba());
    EXPECT_EQ(matrix.colorAt(0, 1), static_cast<unsigned int>(QLedMatrix::Orange));
    matrix.setColumnCount(4);
    EXPECT_EQ(matrix.colorAt(0, 3), QColor(34, 34, 34, 100).rgba()) << "added LEDs take the current dark colour";
    matrix.clear();
    EXPECT_EQ(matrix.colorAt(0, 1), QColor(34, 34, 34, 100).rgba());
}

// The digit "2" on a 5 x 3 dot matrix, one string per row.
const char* const kDigitTwo[] = {"###", "..#", "###", "#..", "###"};

TEST(QLedMatrixTest, DrawsADigitLedByLed) {
    QLedMatrix matrix;
    matrix.setRowCount(5);
    matrix.setColumnCount(3);
    QVector<QVector<unsigned int>> map(3, QVector<unsigned int>(5, kDark));
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 3; ++column)
            if (kDigitTwo[row][column] == '#')
                map[column][row] = QLedMatrix::Red;
    matrix.setColorMap(map);
    matrix.resize(30, 50);  // the grid's own size: one pixel per unit, margin 1
    const QImage image = matrix.grab().toImage();
    saveScreenshot(&matrix, "QLedMatrix");
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QColor expected = kDigitTwo[row][column] == '#' ? QColor(Qt::red) : QColor(34, 34, 34);
            EXPECT_EQ(ledPixel(image, row, column), expected) << "row " << row << " column " << column;
        }
    }
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::black)) << "the margin shows the background";
}

TEST(QLedMatrixTest, WideGridFitsTheWidthAndCentresVertically) {
    QLedMatrix matrix;
    matrix.setRowCount(7);
    matrix.setColumnCount(59);
    matrix.setBackgroundColor(Qt::white);
    matrix.setDarkLedColor(QColor(Qt::black));
    matrix.resize(160, 30);
    const QImage image = matrix.grab().toImage();
    saveScreenshot(&matrix, "QLedMatrix-time");
    // Scale 160/590: the 70 units of height take 19 pixels around the middle.
    const double scale = 160.0 / 590.0;
    const double top = 15 - 35 * scale;
    EXPECT_EQ(QColor(image.pixel(80, 1)), QColor(Qt::white)) << "above the grid";
    EXPECT_EQ(QColor(image.pixel(80, 28)), QColor(Qt::white)) << "below the grid";
    const int firstLedCentre = static_cast<int>(top + 5 * scale);
    EXPECT_LT(qGray(image.pixel(static_cast<int>(5 * scale), firstLedCentre)), 60);
    const int lastLedCentre = static_cast<int>(top + 65 * scale);
    EXPECT_LT(qGray(image.pixel(static_cast<int>(585 * scale), lastLedCentre)), 60);
}

TEST(QLedMatrixTest, TransparentModeDrawsNoBackground) {
    QLedMatrix matrix;
    matrix.setRowCount(1);
    matrix.setColumnCount(1);
    matrix.setBackgroundMode(Qt::TransparentMode);
    matrix.setAttribute(Qt::WA_TranslucentBackground);
    matrix.resize(10, 10);
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    matrix.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(34, 34, 34));
}

}  // namespace
