#pragma once

#include <string>

// Type identifiers of the transition kinds, named like their classes.
namespace Transition::Id {

extern const std::string Unknown;
extern const std::string FadeInFadeOut;
extern const std::string Crossfade;
extern const std::string KenBurns;
extern const std::string Blur;
extern const std::string OrigamiPleats;
extern const std::string OrigamiValley;
extern const std::string OrigamiFlips;
extern const std::string Smear;
extern const std::string BarnDoor;
extern const std::string Circle;
extern const std::string Cube;
extern const std::string SlidingDoor;
extern const std::string Slide;
extern const std::string Radial;
extern const std::string DirectCrossFade;
extern const std::string Wipe;
extern const std::string Matrix;
extern const std::string Snake;
extern const std::string Ripple;
extern const std::string Zoom;
extern const std::string Scale;
extern const std::string Blinds;
extern const std::string Push;
extern const std::string Lens;
extern const std::string Spiral;
extern const std::string Disintegrate;
extern const std::string Shatter;
extern const std::string RippleSmooth;
extern const std::string Pinwheel;
extern const std::string Pixels;
extern const std::string Roll;
extern const std::string Twist;
extern const std::string Waterbrush;
extern const std::string Pageturn;
extern const std::string Cross;
extern const std::string Pieces;
extern const std::string Flash;
extern const std::string Spin;
extern const std::string Puzzle;
extern const std::string Mosaic;
extern const std::string AudioCrossfade;

}  // namespace Transition::Id
