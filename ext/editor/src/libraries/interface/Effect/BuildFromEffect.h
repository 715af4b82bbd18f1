#pragma once

#include <interface/Effect/BuiltSettings.h>
#include <interface/Effect/Object.h>

#include <boost/core/demangle.hpp>
#include <glog/logging.h>

#include <memory>
#include <typeinfo>

namespace Effect::Build {

// The effect as its class E, or null with a warning when an archive gave
// the type id of E to an object of another class.
template <class E>
const E* as(const Object& effect) {
    const auto* typed = dynamic_cast<const E*>(&effect);
    if (!typed)
        LOG(WARNING) << "Effect " << effect.id << " is not of class " << boost::core::demangle(typeid(E).name());
    return typed;
}

// The settings that `make` builds from the effect as its class E, to run on
// `implementation`; nothing when the effect is of another class.
template <class E, class Make>
BuiltSettings from(const Object& effect, const char* implementation, Make make) {
    const E* typed = as<E>(effect);
    if (!typed)
        return {};
    using S = decltype(make(*typed));
    return {std::make_unique<S>(make(*typed)), implementation};
}

}  // namespace Effect::Build
