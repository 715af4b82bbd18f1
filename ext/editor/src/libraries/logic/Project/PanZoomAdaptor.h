#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// The zoom and pan-and-zoom effects of archives before version 16 become a
// keyframe envelope of transformations in the clip's "cropEnvelope", its
// steps fractions of the clip's source.
class PanZoomAdaptor : public AbstractAdaptor {
public:
    PanZoomAdaptor();
    ~PanZoomAdaptor() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
