#include "view/Timeline/VideoTape.h"

qreal TimelineScene::VideoTape::width() const {
    return itemsLength();
}
