#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// The noise reduction and noise gate effects of archives before version 18
// become noise suppression effects with the default settings, under the
// same object ids; the objects they owned go with them.
class NoiseRemovalAdaptor : public AbstractAdaptor {
public:
    NoiseRemovalAdaptor();
    ~NoiseRemovalAdaptor() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
