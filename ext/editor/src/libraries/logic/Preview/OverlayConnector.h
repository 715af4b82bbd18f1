#pragma once

#include "logic/Preview/AbstractConnector.h"

#include <interface/Connection/View.h>
#include <interface/Media/OverlaySource.h>

namespace Composition {
class Range;
}
namespace Overlay {
class Preset;
}

namespace Preview {

// Draws a title, callout or sticker preset over a range of a preview: links
// the range to an overlay source of the preset over the whole range.
class OverlayConnector : public AbstractConnector,
                         public Connection::View<Composition::Range, Media::OverlaySource> {
public:
    OverlayConnector(const Composition::Range* range, const Overlay::Preset* preset);
    // Unlinks the range.
    ~OverlayConnector() override;

    void connect() override;

private:
    const Composition::Range* range_;
    Media::OverlaySource overlaySource_;
    bool connected_ = false;
};

}  // namespace Preview
