#pragma once

#include <engine/compose/IEffectLayers.h>

namespace Korvel::Proc {

// The image blender (SettingsEffectImageBlender): a layer effect of a smart
// map that can also blend single frames.
class IEffectImageBlender : public IEffectVideoLayers {
public:
    // Draws `source` onto `target` in place at the settings' (x, y) and
    // alpha, clipped to the target. The target must be a BGRA frame of the
    // engine whose pixels no one else holds; the source may be of any format.
    // Throws FilterException for another target.
    virtual void Blend(const boost::intrusive_ptr<IDataVideo>& source, IDataVideo& target) = 0;

protected:
    ~IEffectImageBlender() override = default;
};

}  // namespace Korvel::Proc
