#include "view/Collection/CollectionView.h"

CollectionView::CollectionView(QWidget* parent) : QGraphicsView(parent) {}

void CollectionView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    emit needArrangeItems();
}
