#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// The rectangle that crop effects of archives before version 14 keep becomes
// the transform that enlarges it to the whole frame.
class CropEffectAdaptor : public AbstractAdaptor {
public:
    CropEffectAdaptor();
    ~CropEffectAdaptor() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
