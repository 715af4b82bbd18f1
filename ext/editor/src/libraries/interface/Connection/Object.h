#pragma once

#include <relaybus/Object.h>

#include <map>
#include <set>

namespace Connection {

// The links of one link view in typed form: its cache, never published.
template <class A, class B>
class Object : public virtual PubSub::Object {
public:
    std::set<const A*> sources;
    std::set<const B*> targets;
    std::map<const A*, std::set<const B*>> src2tgt;
    std::map<const B*, std::set<const A*>> tgt2src;
};

}  // namespace Connection
