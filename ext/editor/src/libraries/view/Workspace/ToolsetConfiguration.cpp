#include "ToolsetConfiguration.h"

namespace Configuration {

const QStringList videoTools = {"generalV",      "color",            "cropNrotate", "panNzoom",
                                "stabilization", "highlightconceal", "chromaKey",   "slowmotion"};
const QStringList audioTools = {"generalA", "equalizer", "noiseRemoval", "audioEffects", "beatDetection"};

}  // namespace Configuration
