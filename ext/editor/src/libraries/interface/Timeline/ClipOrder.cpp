#include "interface/Timeline/ClipOrder.h"

#include "interface/Timeline/ClipTiming.h"
#include "interface/Timeline/Object.h"

#include <tuple>

bool ClipTimingOrder::operator()(const Timeline::ClipTiming& a, const Timeline::ClipTiming& b) const {
    return std::make_tuple(static_cast<int>(a.track), a.trackLevel, a.timestamp) <
           std::make_tuple(static_cast<int>(b.track), b.trackLevel, b.timestamp);
}

bool ClipTimestampOrder::operator()(const Timeline::ClipTiming& a, const Timeline::ClipTiming& b) const {
    return a.timestamp < b.timestamp;
}

bool ClipOrder::operator()(const Timeline::Clip* a, const Timeline::Clip* b) const {
    const Timeline::ClipTiming& first = timeline_->clips.at(a);
    const Timeline::ClipTiming& second = timeline_->clips.at(b);
    return ClipTimingOrder()(first, second);
}
