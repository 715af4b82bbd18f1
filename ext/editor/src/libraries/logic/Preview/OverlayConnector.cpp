#include "logic/Preview/OverlayConnector.h"

#include <interface/Composition/Range.h>

namespace Preview {

OverlayConnector::OverlayConnector(const Composition::Range* range, const Overlay::Preset* preset)
    : PubSub::Agent("PreviewController"), range_(range) {
    overlaySource_.overlay = preset;
}

OverlayConnector::~OverlayConnector() {
    if (connected_)
        removeConnection(range_, &overlaySource_);
}

void OverlayConnector::connect() {
    if (!range_ || connected_)
        return;
    addConnection(range_, &overlaySource_);
    connected_ = true;
}

}  // namespace Preview
