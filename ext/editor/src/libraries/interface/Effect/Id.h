#pragma once

#include <string>

// Type identifiers of the effect kinds: GUIDs as 36 characters of lower-case
// text. Built during static initialization, before any effect exists.
namespace Effect::Id {

// Of the catalogue effects; Unknown is carried by no class.
extern const std::string Unknown;
extern const std::string Sharpen;
extern const std::string RetroArtefacts;
extern const std::string RetroColors;
extern const std::string Flip;
extern const std::string Mirror;
extern const std::string Blur;
extern const std::string CameraShake;
extern const std::string AddNoize;
extern const std::string Invert;
extern const std::string FlyingObjects;
extern const std::string PopArt;
extern const std::string Twirl;
extern const std::string Vertigo;
extern const std::string VHS;
extern const std::string Stripes;
extern const std::string Mosaic;
extern const std::string Posterize;
extern const std::string FindEdges;
extern const std::string OilPaint;
extern const std::string GlassMosaic;
extern const std::string Erosion;
extern const std::string Diffuse;
extern const std::string TiltShift;
extern const std::string FishEye;
extern const std::string ColorBrush;
extern const std::string FilmStrip;
extern const std::string ColorMixBurn;
extern const std::string ColorSelect;
extern const std::string ColorMixExchange;
extern const std::string ColorMixField;
extern const std::string MotionBlur;
extern const std::string BokehBlur;
extern const std::string LensFlare;
extern const std::string LightLeaks;
extern const std::string HalfTone;
extern const std::string VignetteFilter;
extern const std::string ColorFilter;
extern const std::string Echo;
extern const std::string Reverberation;
extern const std::string Muffle;
extern const std::string Phone;
extern const std::string Radio;
extern const std::string Pitch;
extern const std::string Robot;

// Of the tool effects.
extern const std::string AutoEnhance;
extern const std::string ManualEnhance;
extern const std::string PictureInPicture;
extern const std::string SideBySide;
extern const std::string Cutaway;
extern const std::string Opacity;
extern const std::string ChromaKey;
extern const std::string Crop;
extern const std::string Transpose;
extern const std::string FixVertVideo;
extern const std::string MaskConceal;
extern const std::string MaskHighlight;
extern const std::string AudioEqualizer;
extern const std::string NoiseSuppress;

}  // namespace Effect::Id

// Exclusivity keys that several kinds share: a clip keeps one effect of each.
namespace Effect::Group {

extern const std::string GroupPip;
extern const std::string GroupVideoEnhance;
extern const std::string GroupZoom;
extern const std::string GroupAudio;
extern const std::string GroupAudioNoiseReduction;

}  // namespace Effect::Group
