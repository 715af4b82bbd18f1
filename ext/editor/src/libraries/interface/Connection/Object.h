#pragma once

#include <interface/Types/SharedMap.h>
#include <interface/Types/SharedSet.h>

#include <relaybus/Object.h>

#include <set>

namespace Connection {

// The links of one link view in typed form: its cache, never published.
// Copies share what they have not changed.
template <class A, class B>
class Object : public virtual PubSub::Object {
public:
    Types::SharedSet<const A*> sources;
    Types::SharedSet<const B*> targets;
    Types::SharedMap<const A*, std::set<const B*>> src2tgt;
    Types::SharedMap<const B*, std::set<const A*>> tgt2src;
};

}  // namespace Connection
