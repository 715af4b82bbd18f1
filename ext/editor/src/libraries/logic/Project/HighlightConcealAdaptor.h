#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// The single-region mask effect of archives before version 20
// ("Effect::Mask") becomes a highlight mask when it was inverted, else a
// conceal mask, each with one frame that holds the old rectangle as a
// transform.
class HighlightConcealAdaptor : public AbstractAdaptor {
public:
    HighlightConcealAdaptor();
    ~HighlightConcealAdaptor() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
