#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// Outline pens of archives before version 7 get their "enabled" flag: a pen
// of no width is off.
class PenEnableAdaptor : public AbstractAdaptor {
public:
    PenEnableAdaptor();
    ~PenEnableAdaptor() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
