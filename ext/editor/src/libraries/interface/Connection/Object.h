#pragma once

#include <interface/Types/SharedMap.h>

#include <relaybus/Object.h>

#include <set>

namespace Connection {

// The links of one link view in typed form: its cache, never published.
template <class A, class B>
class Object : public virtual PubSub::Object {
public:
    std::set<const A*> sources;
    std::set<const B*> targets;
    Types::SharedMap<const A*, std::set<const B*>> src2tgt;
    Types::SharedMap<const B*, std::set<const A*>> tgt2src;
};

}  // namespace Connection
