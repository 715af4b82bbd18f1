#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Film strip frames.
class FilmStrip : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(FilmStrip)

public:
    FilmStrip();

    // 0 inline, 1 spider, 2 panels.
    Bounded<int> type{"type", 0, 0, 2};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
