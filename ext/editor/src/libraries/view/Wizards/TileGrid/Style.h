#pragma once

#include <QtCore/QSize>
#include <QtGui/QColor>
#include <QtGui/QPixmap>

namespace TileGrid {

// The look that a tile grid scene reads at the moment of use: the values
// both wizards' collections share, and the grid's geometry as each names it.
class Style {
public:
    virtual ~Style() = default;

    virtual QPixmap invitationPixmap() const = 0;
    virtual QPixmap brokenStatusPixmap() const = 0;
    virtual QPixmap loadingStatusPixmap() const = 0;
    virtual QColor rectangleSelectionAreaColor() const = 0;
    virtual int buttonSpacing() const = 0;
    virtual QColor placeholderColor() const = 0;
    virtual int autoscrollMargin() const = 0;
    virtual int autoscrollDropMargin() const = 0;
    virtual int autoscrollSpeed() const = 0;

    // Where the first tile stands (x and y).
    virtual int gridOrigin() const = 0;
    // The gap between tiles and the margin of the scene rectangle.
    virtual int gridSpacing() const = 0;
    // The size of a tile and of the drop placeholder.
    virtual QSize tileSize() const = 0;
};

}  // namespace TileGrid
