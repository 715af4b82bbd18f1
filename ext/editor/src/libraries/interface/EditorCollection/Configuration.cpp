#include "interface/EditorCollection/Configuration.h"

namespace Configuration {

const std::set<std::string> disabledPresets;
const std::set<std::string> newPresets;
const std::set<std::string> featuredPresets = {
    // Of the other catalogues.
    "Arrow3", "ArrowGradient", "CircleCrossed", "GreenArrowLeft", "HighlightRectBlue", "SketchArrowAnimated",
    "SketchCheckAnimated", "SketchOvalAnimated", "SwooshArrowRight", "DiamondLabel", "EndOfCinema", "HipsterIntro1",
    "ModernRibbon", "Quotes", "Simple1", "Simple4", "SimpleText", "StudioInformation", "TextWithLine", "Timer",
    "Balloon", "Icecream", "SharpenHigh", "RetroArtefactsHigh", "CameraShake", "FlyingObjectsPaperPlanes",
    "PopArt4Tiles", "FindEdges", "OilPaintSmallBrush", "GlassMosaic", "TiltShiftMiddle", "HalfToneColour",
    "MotionBlur", "FixVertVideo",
    // Transitions.
    "FadeInFadeOut", "KenBurnsSmooth", "CircleOut", "RadialClockwise", "WipeCornerRightSmooth",
    "MatrixSmallBlocksSmooth", "Warp2WavesLeftDown", "Blinds - Down", "Lens - Right Up", "Disintegrate",
    "Shatter - Small Blocks Up", "Ripple - Smooth", "Twist - Right Down"};

const std::deque<std::string> stickerCategories = {"category_featured", "category_summer"};
const std::deque<std::string> effectCategories = {
    "category_featured", "category_add_noise", "category_adjust", "category_artistic",
    "category_blur",     "category_color_filters", "category_flying_objects", "category_light_leaks",
    "category_mosaic",   "category_retro_movie",   "Vignettes"};
const std::deque<std::string> transitionCategories = {
    "category_featured", "category_artistic", "category_fade",  "category_crossblur",
    "category_circle",   "category_blocks",   "category_geometric", "category_ripple",
    "category_warp",     "category_wipe",     "category_zoom"};
const std::deque<std::string> wuAudioCategoriesOrder = {"CATEGORY_TRAVEL", "CATEGORY_FAMILY", "CATEGORY_ACTION",
                                                        "CATEGORY_ROMANCE"};

}  // namespace Configuration
