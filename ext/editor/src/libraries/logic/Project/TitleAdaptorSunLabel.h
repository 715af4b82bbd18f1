#pragma once

#include <logic/Project/AbstractAdaptor.h>

namespace Project {

// The "SunLabel" title preset of archives before version 17 keeps its first
// two items in the other order: they exchange their indexes.
class TitleAdaptorSunLabel : public AbstractAdaptor {
public:
    void adapt(Archive::Document& document) override;
};

}  // namespace Project
