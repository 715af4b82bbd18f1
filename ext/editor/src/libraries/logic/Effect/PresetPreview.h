#pragma once

#include <QImage>

namespace Effect {

class Object;

// The pictures that the effects collections show for the built-in presets,
// made here: a drawn landscape run through the video preset, or a drawn
// sound wave for an audio preset.
class PresetPreview {
public:
    static constexpr int WIDTH = 160;
    static constexpr int HEIGHT = 90;

    // The landscape the video previews start from.
    static QImage samplePicture();
    // The sample picture as the engine shows it through the preset; the
    // sample itself when the preset gets no engine settings or no effect
    // (settings come from the settings factory, which must exist).
    static QImage video(const Object& preset);
    // A sound wave, drawn differently for each preset id.
    static QImage audio(const Object& preset);
};

}  // namespace Effect
