#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Uploads frames to the graphics card for effects of the OGL
// implementation. This engine runs every effect on the processor, so the
// uploader effect and filter hand frames on unchanged.
class SettingsFrameUploader : public SettingsOf<SettingsFrameUploader> {
public:
    static constexpr const char* CLASS_ID = "SettingsFrameUploader";
};

}  // namespace Korvel::Proc
