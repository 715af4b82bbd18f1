#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// Transitions and effects of archives before version 5 take the parameter
// values of the preset their tag names.
class PresetSettingsAdapter : public AbstractAdaptor {
public:
    PresetSettingsAdapter();
    ~PresetSettingsAdapter() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
