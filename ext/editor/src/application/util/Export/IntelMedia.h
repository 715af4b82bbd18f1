#pragma once

namespace Export {

// Switches Intel hardware acceleration of encoding and decoding on or off
// in the running engine's coder policies; the stored policy settings stay.
void enableIntelMedia(bool enable);

}  // namespace Export
