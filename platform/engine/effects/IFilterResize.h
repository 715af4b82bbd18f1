#pragma once

#include <engine/IStreamVideo.h>

namespace Korvel::Proc {

class SettingsResizer;

// The resize filter: a stream of the frames of another, resized as its
// SettingsResizer say. The filter factory makes it for SettingsResizer, and
// its format reports the resized frame size.
class IFilterResize : public IStreamVideo {
public:
    static constexpr const char* CLASS_ID = "IFilterResize";

    // Keeps a copy; later frames are resized so.
    virtual void SetSettings(const SettingsResizer& settings) = 0;

protected:
    ~IFilterResize() override = default;
};

}  // namespace Korvel::Proc
