#pragma once

#include <interface/Timeline/ClipOrder.h>
#include <interface/Timeline/ClipTiming.h>

#include <boost/function.hpp>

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
