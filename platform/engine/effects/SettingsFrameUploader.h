#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Uploads frames for the player's OpenGL window: the uploader filter and
// effect of this class hand on every frame as an uploaded frame
// (Ogl::DataVideoOGL) in BGRA.
class SettingsFrameUploader : public SettingsOf<SettingsFrameUploader> {
public:
    static constexpr const char* CLASS_ID = "SettingsFrameUploader";
};

}  // namespace Korvel::Proc
