#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// Archives before version 23 name the kind of an effect ("id", "uniqueId")
// and of a transition ("id") by number: each becomes the kind's UUID text,
// empty for a number without one.
class EffectTransitionIdToStringAdaptor : public AbstractAdaptor {
public:
    EffectTransitionIdToStringAdaptor();
    ~EffectTransitionIdToStringAdaptor() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
