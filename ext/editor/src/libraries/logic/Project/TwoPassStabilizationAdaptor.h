#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// A clip of archives before version 15 that holds an original and a
// stabilized path gets a stabilization object of the two-pass defaults in
// their place.
class TwoPassStabilizationAdaptor : public AbstractAdaptor {
public:
    TwoPassStabilizationAdaptor();
    ~TwoPassStabilizationAdaptor() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
