#pragma once

// The clip tools, the keys of the toolset's panels and actions. Scoped,
// as some names are namespaces of the model.
enum class Tool : int {
    NoTool = 0,
    GeneralVideo = 1,
    GeneralAudio = 2,
    Color = 3,
    CropAndRotate = 4,
    PanAndZoom = 5,
    ChromaKey = 6,
    Animation = 7,
    HighlightConceal = 8,
    SlowMotion = 9,
    Stabilization = 10,
    Equalizer = 11,
    AudioEffects = 12,
    NoiseRemoval = 13,
    BeatDetection = 14,
};
