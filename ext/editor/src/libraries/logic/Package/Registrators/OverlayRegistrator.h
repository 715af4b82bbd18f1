#pragma once

#include <logic/Package/IContentRegistrator.h>

namespace Package {

// Registers each overlay add-on of a package: its resources with the
// resource registry and, when its collection exists, its categories and its
// saved presets with that collection. GUI thread.
class OverlayRegistrator : public IContentRegistrator {
public:
    void registerContentOf(const Object* package) override;
};

}  // namespace Package
