#pragma once

#include <QImage>

namespace Transition {

class Object;

// The pictures that the transitions collection shows for the built-in
// presets: each preset on its way between two sample pictures, as the
// engine draws it. They are painted when the program is built and read from the
// resources under ":/transitions/".
class PresetPreview {
public:
    // The outgoing picture: the effects' sample landscape.
    static QImage from();
    // The incoming picture: the landscape mirrored, in other colours.
    static QImage to();
    // The preset at half its progress from `from()` to `to()`, of their
    // size, or at a quarter when it is one flat colour halfway (a fade
    // through black); null when the engine has no settings or no effect for
    // it (settings come from the settings factory, which must exist).
    static QImage preview(const Object& preset);
};

}  // namespace Transition
