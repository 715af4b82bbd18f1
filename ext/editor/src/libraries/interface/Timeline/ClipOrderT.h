#pragma once

#include <interface/Timeline/ClipOrder.h>
#include <interface/Timeline/ClipTiming.h>
#include <interface/Timeline/Object.h>

#include <boost/function.hpp>

#include <algorithm>
#include <utility>

// Orders elements by the timings of their clips: the function gives an
// element's timing, the order compares two timings. An empty function
// throws boost::bad_function_call.
template <class T, class Order>
class ClipOrderT {
public:
    using Timing = boost::function<Timeline::ClipTiming(T)>;

    explicit ClipOrderT(Timing timing) : timing(std::move(timing)) {}

    bool operator()(T a, T b) const { return Order()(timing(a), timing(b)); }

private:
    Timing timing;
};

// The first of the clips whose timing in the timeline is least by the
// order; the clips are not empty and all on the timeline.
template <class Order, class Clips>
const Timeline::Clip* minClipBy(const Clips& clips, const Timeline::Object* timeline) {
    const ClipOrderT<const Timeline::Clip*, Order> order(
        [timeline](const Timeline::Clip* clip) { return timeline->clips.at(clip); });
    return *std::min_element(clips.begin(), clips.end(), order);
}
