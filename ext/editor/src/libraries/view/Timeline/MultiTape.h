#pragma once

#include "view/Timeline/TapeItem.h"

#include <widgets/Sticky/StickyMultiLine.h>

// The multi-level tape of the overlay, titles and audio tracks.
class TimelineScene::MultiTape : public TimelineScene::TapeItem<StickyMultiLine> {
public:
    using TapeItem::TapeItem;

    // The style's level height: the overlay track's own, or the common one.
    qreal levelHeight() const override;
};
