#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// Pop-art effects of archives before version 11 take the "preset" value of
// the preset their tag names.
class PopArtPresetAdapter : public AbstractAdaptor {
public:
    PopArtPresetAdapter();
    ~PopArtPresetAdapter() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
