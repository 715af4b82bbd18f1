#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// Chroma-key effects of archives before version 8 take their current group,
// and each clip that holds one gets a cutaway effect.
class ChromaKeyPiPAdaptor : public AbstractAdaptor {
public:
    ChromaKeyPiPAdaptor();
    ~ChromaKeyPiPAdaptor() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
