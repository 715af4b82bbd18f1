#pragma once

#include <logic/Project/AbstractAdaptor.h>

namespace Project {

// Removes the aspect fields that archives before version 21 keep:
// "aspect" of the transformations of transformation envelopes and
// "keepAspect" of picture-in-picture and crop effects.
class KeepAspectAdaptor : public AbstractAdaptor {
public:
    void adapt(Archive::Document& document) override;
};

}  // namespace Project
