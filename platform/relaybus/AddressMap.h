#pragma once

#include <basekit/ProbingTable.h>

namespace PubSub::Details {

// A table from addresses to values in one array.
template <class Key, class Value>
using AddressMap = Korvel::ProbingTable<const Key*, Value, Korvel::AddressKeys<Key>>;

}  // namespace PubSub::Details
