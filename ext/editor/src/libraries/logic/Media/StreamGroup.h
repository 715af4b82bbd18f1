#pragma once

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <set>

namespace Media {

// The decoded streams and previews of one file track, shared by every
// track engine with the same path and index. Holds a reference to each
// stream in its sets.
template <class I>
class StreamGroup {
public:
    using Stream = boost::intrusive_ptr<I>;

    // Given back by their users.
    std::set<Stream> idle;
    // Decoded and not in use; may be declared to objects.
    std::set<Stream> ready;
    std::set<Stream> inUse;
    // Made for a file that could not be decoded; never decoded again when
    // given back.
    std::set<Stream> standIns;
    // Preview streams by position in milliseconds.
    std::map<long long, Stream> previews;
    // Positions already asked of a decoder.
    std::set<long long> requested;
    // Counts the changes to what the group's objects want: an object added,
    // removed or moved to another time, an engine joining or leaving, a
    // preview stored.
    unsigned long wants = 1;
    // The count when the previews nobody wanted were last dropped.
    unsigned long trimmedAt = 0;
};

}  // namespace Media
