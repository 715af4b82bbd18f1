#pragma once

#include <logic/Project/AbstractAdaptor.h>

#include <memory>

namespace Project {

// Enumerated fields of transitions and effects that archives before
// version 5 store unsigned, or as a double, become signed integers.
class EnumcastAdaptor : public AbstractAdaptor {
public:
    EnumcastAdaptor();
    ~EnumcastAdaptor() override;
    void adapt(Archive::Document& document) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Project
