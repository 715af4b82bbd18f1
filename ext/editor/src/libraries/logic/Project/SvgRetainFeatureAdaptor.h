#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// Preset items of archives before version 15 take the successor of the
// gradient name "gradient_solid_white".
class SvgRetainFeatureAdaptor : public AbstractAdaptor {
public:
    SvgRetainFeatureAdaptor();
    ~SvgRetainFeatureAdaptor() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
