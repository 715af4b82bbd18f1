#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// The preview picture that clips of archives before version 12 hold
// becomes a static preview object that the clip refers to.
class ClipPreviewAdaptor : public AbstractAdaptor {
public:
    ClipPreviewAdaptor();
    ~ClipPreviewAdaptor() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
