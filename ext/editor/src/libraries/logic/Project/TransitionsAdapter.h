#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// Archives before version 22 give each main-track clip timing the whole
// length of its transition: it becomes half of it ("transitionHalf"), the
// clips after it move by half of the one before, and every transition gets
// the overlap strategy 0.
class TransitionsAdapter : public AbstractAdaptor {
public:
    TransitionsAdapter();
    ~TransitionsAdapter() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
