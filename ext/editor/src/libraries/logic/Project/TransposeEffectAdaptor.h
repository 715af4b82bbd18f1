#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// The clip rotation of archives before version 4 (the clip field "angle")
// becomes a transpose effect at the end of a video clip's effects.
class TransposeEffectAdaptor : public AbstractAdaptor {
public:
    TransposeEffectAdaptor();
    ~TransposeEffectAdaptor() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
