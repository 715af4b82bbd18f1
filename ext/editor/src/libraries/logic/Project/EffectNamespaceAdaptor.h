#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// Archives before version 4 name the transitions, the video effect base and
// the automatic enhancement without their namespace; they get it.
class EffectNamespaceAdaptor : public AbstractAdaptor {
public:
    EffectNamespaceAdaptor();
    ~EffectNamespaceAdaptor() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
