#pragma once

#include <QtCore/QVector>
#include <QtWidgets/QWidget>

#include <memory>

// A grid of round LEDs, each with its own ARGB colour, scaled to fit the
// widget and centred in it. Unlit LEDs show the dark LED colour.
class QLedMatrix : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(Qt::BGMode backgroundMode READ backgroundMode WRITE setBackgroundMode)
    Q_PROPERTY(QColor darkLedColor READ darkLedColor WRITE setDarkLedColor)
    Q_PROPERTY(int rows READ rowCount WRITE setRowCount)
    Q_PROPERTY(int columns READ columnCount WRITE setColumnCount)

public:
    // Named opaque LED colours as ARGB values.
    enum LEDColor : unsigned int {
        NoColor = 0xff222222u,
        Red = 0xffff0000u,
        Green = 0xff00ff00u,
        Blue = 0xff0000ffu,
        White = 0xffffffffu,
        Orange = 0xffff8800u,
        OrangeRed = 0xffff2200u,
        Yellow = 0xffffff00u,
    };

    explicit QLedMatrix(QWidget* parent = nullptr);
    ~QLedMatrix() override;

    int rowCount() const;
    void setRowCount(int rows);
    int columnCount() const;
    void setColumnCount(int columns);

    // Out-of-grid coordinates log a warning; the getter then answers the
    // dark LED colour.
    void setColorAt(int row, int column, unsigned int argb);
    unsigned int colorAt(int row, int column) const;
    // Sets LED (r, c) from map[c][r] for every entry of the map.
    void setColorMap(const QVector<QVector<unsigned int>>& map);
    void clear();

    QColor darkLedColor() const;
    // Recolours the LEDs that had the old dark colour.
    void setDarkLedColor(const QColor& color);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& color);
    Qt::BGMode backgroundMode() const;
    void setBackgroundMode(Qt::BGMode mode);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
