#pragma once

#include <map>
#include <set>

// The arithmetic of cutting slides on the beats of the music.
namespace Slideshow::BeatCuts {

// The beats (microseconds from the start of the file) that lie within the
// used range [from, to) of the file (milliseconds), moved to the
// slideshow's axis where that range starts at `at` (milliseconds).
std::map<long long, double> placed(const std::map<long long, double>& beats, long long from, long long to,
                                   long long at);

// The first time and then each next time at least `minimum` after the last
// kept one; every other time is dropped, after the last kept one too.
std::set<long long> thin(const std::set<long long>& times, long long minimum);

}  // namespace Slideshow::BeatCuts
