#include "view/Timeline/MultiTape.h"

#include "view/Timeline/TimelineStyle.h"

qreal TimelineScene::MultiTape::levelHeight() const {
    const TimelineStyle* look = scene ? scene->style() : nullptr;
    if (!look)
        return 0;
    return track == TrackTypes::OverlayVideo ? look->pipTrackLevelHeight() : look->multiTrackLevelHeight();
}
