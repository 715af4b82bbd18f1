#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// Clips of archives before version 9 note the path of the file they play as
// their original path.
class StabilizationAdaptor : public AbstractAdaptor {
public:
    StabilizationAdaptor();
    ~StabilizationAdaptor() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
