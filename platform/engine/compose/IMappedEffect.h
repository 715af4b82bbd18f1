#pragma once

#include <basekit/IRefCountable.h>

namespace Korvel::Proc {

// The handle of an effect mapped over a time range of a smart map. It keeps
// its map alive; releasing its last reference takes the effect off the map.
class IMappedEffect : public Korvel::IRefCountable {
protected:
    ~IMappedEffect() override = default;
};

}  // namespace Korvel::Proc
