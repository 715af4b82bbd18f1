#include "view/Timeline/Items/PlaceholderLineItem.h"

TimelineScene::PlaceholderLineItem::PlaceholderLineItem(QGraphicsItem* parent) : QGraphicsLineItem(parent) {}

TimelineScene::PlaceholderLineItem::~PlaceholderLineItem() = default;
