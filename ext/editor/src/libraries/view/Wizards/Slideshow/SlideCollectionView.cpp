#include "view/Wizards/Slideshow/SlideCollectionView.h"

SlideCollectionView::SlideCollectionView(QWidget* parent) : TileGrid::View(parent), stub_(160, 90) {
    stub_.fill(Qt::gray);
}
