#pragma once

#include "view/Timeline/TapeItem.h"

#include <widgets/Sticky/StickyMagneticLine.h>

// The gapless tape of the main video track.
class TimelineScene::VideoTape : public TimelineScene::TapeItem<StickyMagneticLine> {
public:
    using TapeItem::TapeItem;

    // The sum of the items' widths: the length of the main track's content.
    qreal width() const override;
};
