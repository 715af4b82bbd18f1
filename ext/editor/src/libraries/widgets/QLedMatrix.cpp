#include "QLedMatrix.h"

#include <QtGui/QBrush>
#include <QtGui/QPainter>

#include <algorithm>
#include <vector>

namespace {

const double kCell = 10;  // grid units per LED
const double kLed = 8;    // diameter of one LED in grid units

}  // namespace

struct QLedMatrix::Impl {
    QBrush background{Qt::black};
    Qt::BGMode mode = Qt::OpaqueMode;
    QColor dark{34, 34, 34};
    std::vector<std::vector<unsigned int>> colors;  // [column][row]
    int rows = 0;
    int columns = 0;
    double gridWidth = 0;
    double gridHeight = 0;
    double aspect = 0;

    bool inside(int row, int column) const {
        return row >= 0 && row < rows && column >= 0 && column < columns;
    }
    void updateAspect() {
        if (gridHeight > 0)
            aspect = gridWidth / gridHeight;
    }
};

QLedMatrix::QLedMatrix(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>()) {}

QLedMatrix::~QLedMatrix() = default;

int QLedMatrix::rowCount() const {
    return d->rows;
}

void QLedMatrix::setRowCount(int rows) {
    if (rows < 0 || rows == d->rows)
        return;
    d->rows = rows;
    d->gridHeight = rows * kCell;
    d->updateAspect();
    for (auto& column : d->colors)
        column.resize(rows, d->dark.rgba());
    update();
}

int QLedMatrix::columnCount() const {
    return d->columns;
}

void QLedMatrix::setColumnCount(int columns) {
    if (columns < 0 || columns == d->columns)
        return;
    d->columns = columns;
    d->gridWidth = columns * kCell;
    d->updateAspect();
    d->colors.resize(columns, std::vector<unsigned int>(d->rows, d->dark.rgba()));
    update();
}

void QLedMatrix::setColorAt(int row, int column, unsigned int argb) {
    if (!d->inside(row, column)) {
        qWarning("QLedMatrix::setColorAt: coordinate (row=%d, col=%d) out of range", row, column);
        return;
    }
    d->colors[column][row] = argb;
    update();
}

unsigned int QLedMatrix::colorAt(int row, int column) const {
    if (!d->inside(row, column)) {
        qWarning("QLedMatrix::colorAt: coordinate (row=%d, col=%d) out of range", row, column);
        return d->dark.rgba();
    }
    return d->colors[column][row];
}

void QLedMatrix::setColorMap(const QVector<QVector<unsigned int>>& map) {
    for (int column = 0; column < map.size(); ++column) {
        for (int row = 0; row < map[column].size(); ++row) {
            if (d->inside(row, column))
                d->colors[column][row] = map[column][row];
            else
                qWarning("QLedMatrix::setColorAt: coordinate (row=%d, col=%d) out of range", row, column);
        }
    }
    update();
}

void QLedMatrix::clear() {
    for (auto& column : d->colors)
        std::fill(column.begin(), column.end(), d->dark.rgba());
    update();
}

QColor QLedMatrix::darkLedColor() const {
    return d->dark;
}

void QLedMatrix::setDarkLedColor(const QColor& color) {
    const unsigned int oldDark = d->dark.rgba();
    for (auto& column : d->colors)
        for (auto& led : column)
            if (led == oldDark)
                led = color.rgba();
    d->dark = color;
    update();
}

QColor QLedMatrix::backgroundColor() const {
    return d->background.color();
}

void QLedMatrix::setBackgroundColor(const QColor& color) {
    d->background.setColor(color);
    update();
}

Qt::BGMode QLedMatrix::backgroundMode() const {
    return d->mode;
}

void QLedMatrix::setBackgroundMode(Qt::BGMode mode) {
    d->mode = mode;
    update();
}

QSize QLedMatrix::sizeHint() const {
    if (d->rows > 0 && d->columns > 0)
        return QSize(d->columns * 10, d->rows * 10);
    qWarning("QLedMatrix::sizeHint: no rows or columns to display, defaulting size to (10,10)");
    return QSize(10, 10);
}

void QLedMatrix::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);
    if (d->mode == Qt::OpaqueMode)
        painter.fillRect(rect(), d->background);
    if (d->gridWidth <= 0 || d->gridHeight <= 0 || width() <= 0 || height() <= 0)
        return;

    painter.translate(width() / 2.0, height() / 2.0);
    const double ratio = static_cast<double>(width()) / height();
    if (ratio > d->aspect) {
        const double s = height() / d->gridHeight;
        painter.scale(s, s);
    } else if (ratio < d->aspect) {
        const double s = width() / d->gridWidth;
        painter.scale(s, s);
    } else {
        painter.scale(width() / d->gridWidth, height() / d->gridHeight);
    }
    painter.translate(1 - d->gridWidth / 2, 1 - d->gridHeight / 2);

    for (int row = 0; row < d->rows; ++row) {
        for (int column = 0; column < d->columns; ++column) {
            painter.setBrush(QColor::fromRgba(d->colors[column][row]));
            painter.drawEllipse(QRectF(column * kCell, row * kCell, kLed, kLed));
        }
    }
}
