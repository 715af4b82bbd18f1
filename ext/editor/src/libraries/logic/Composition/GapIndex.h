#pragma once

#include <boost/icl/interval_map.hpp>
#include <boost/icl/interval_set.hpp>

#include <set>
#include <utility>
#include <vector>

namespace Composition {

// The gaps between the clips of one level of a composition, kept as clips
// come, move and go, so that finding them costs the gaps and not the clips:
// what a walk over every clip in start order finds (StreamEngine::findHoles).
// A gap is a stretch from 0 on that no clip covers, up to the composition's
// end or, past it, up to the last clip's start; a clip of no length splits
// the gap it lies in. Clips are [from, to) in milliseconds.
class GapIndex {
public:
    void add(long long from, long long to);
    // Takes away one clip added with the same bounds.
    void remove(long long from, long long to);
    // No clip.
    bool empty() const { return starts_.empty(); }
    // The gaps, in order, for a composition ending at `end`.
    std::vector<std::pair<long long, long long>> gaps(long long end) const;

private:
    // Adds [first, last) split at the clips of no length inside it.
    void split(long long first, long long last, std::vector<std::pair<long long, long long>>& into) const;

    // How many clips cover each stretch, and the stretches any clip covers.
    boost::icl::interval_map<long long, int> counts_;
    boost::icl::interval_set<long long> covered_;
    // Every clip's start, and the starts of clips of no length.
    std::multiset<long long> starts_;
    std::multiset<long long> points_;
};

}  // namespace Composition
