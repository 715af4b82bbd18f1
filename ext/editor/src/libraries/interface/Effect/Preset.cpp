#include "interface/Effect/Preset.h"

namespace Effect {

const std::string FEATURED = "category_featured";
const std::string ADD_NOISE = "category_add_noise";
const std::string ADJUST = "category_adjust";
const std::string ARTISTIC = "category_artistic";
const std::string BLUR = "category_blur";
const std::string COLOR_FILTERS = "category_color_filters";
const std::string FLYING_OBJECTS = "category_flying_objects";
const std::string LIGHT_LEAKS = "category_light_leaks";
const std::string MOSAIC = "category_mosaic";
const std::string RETRO_MOVIE = "category_retro_movie";
const std::string VIGNETTE = "Vignettes";

const std::vector<std::string>& categoryKeys() {
    static const std::vector<std::string> keys{FEATURED, ADD_NOISE, ADJUST, ARTISTIC, BLUR, COLOR_FILTERS, FLYING_OBJECTS, LIGHT_LEAKS, MOSAIC, RETRO_MOVIE, VIGNETTE};
    return keys;
}

}  // namespace Effect

namespace Effect::Preset {

const std::string SharpenLow = "SharpenLow";
const std::string SharpenLow_Desc = "Desc SharpenLow";
const std::string SharpenHigh = "SharpenHigh";
const std::string SharpenHigh_Desc = "Desc SharpenHigh";
const std::string RetroArtefactsLow = "RetroArtefactsLow";
const std::string RetroArtefactsLow_Desc = "Desc RetroArtefactsLow";
const std::string RetroArtefactsHigh = "RetroArtefactsHigh";
const std::string RetroArtefactsHigh_Desc = "Desc RetroArtefactsHigh";
const std::string RetroColorsRetro = "RetroColorsRetro";
const std::string RetroColorsRetro_Desc = "Desc RetroColorsRetro";
const std::string RetroColorsS70 = "RetroColorsS70";
const std::string RetroColorsS70_Desc = "Desc RetroColorsS70";
const std::string RetroColorsGrayscale = "RetroColorsGrayscale";
const std::string RetroColorsGrayscale_Desc = "Desc RetroColorsGrayscale";
const std::string RetroColorsSepia = "RetroColorsSepia";
const std::string RetroColorsSepia_Desc = "Desc RetroColorsSepia";
const std::string FlipHorizontal = "FlipHorizontal";
const std::string FlipHorizontal_Desc = "Desc FlipHorizontal";
const std::string FlipVertical = "FlipVertical";
const std::string FlipVertical_Desc = "Desc FlipVertical";
const std::string FlipBoth = "FlipBoth";
const std::string FlipBoth_Desc = "Desc FlipBoth";
const std::string MirrorHorizontal = "MirrorHorizontal";
const std::string MirrorHorizontal_Desc = "Desc MirrorHorizontal";
const std::string MirrorKaledoscope = "MirrorKaledoscope";
const std::string MirrorKaledoscope_Desc = "Desc MirrorKaledoscope";
const std::string MirrorVertical = "MirrorVertical";
const std::string MirrorVertical_Desc = "Desc MirrorVertical";
const std::string BlurMild = "BlurMild";
const std::string BlurMild_Desc = "Desc BlurMild";
const std::string BlurIntense = "BlurIntense";
const std::string BlurIntense_Desc = "Desc BlurIntense";
const std::string CameraShake = "CameraShake";
const std::string CameraShake_Desc = "Desc CameraShake";
const std::string AddNoiseColorfulLow = "AddNoiseColorfulLow";
const std::string AddNoiseColorfulLow_Desc = "Desc AddNoiseColorfulLow";
const std::string AddNoiseColorfulHigh = "AddNoiseColorfulHigh";
const std::string AddNoiseColorfulHigh_Desc = "Desc AddNoiseColorfulHigh";
const std::string AddNoiseColorfulHighest = "AddNoiseColorfulHighest";
const std::string AddNoiseColorfulHighest_Desc = "Desc AddNoiseColorfulHighest";
const std::string AddNoiseBlackNWhiteLow = "AddNoiseBlackNWhiteLow";
const std::string AddNoiseBlackNWhiteLow_Desc = "Desc AddNoiseBlackNWhiteLow";
const std::string AddNoiseBlackNWhiteHigh = "AddNoiseBlackNWhiteHigh";
const std::string AddNoiseBlackNWhiteHigh_Desc = "Desc AddNoiseBlackNWhiteHigh";
const std::string AddNoiseBlackNWhiteHighest = "AddNoiseBlackNWhiteHighest";
const std::string AddNoiseBlackNWhiteHighest_Desc = "Desc AddNoiseBlackNWhiteHighest";
const std::string Invert = "Invert";
const std::string Invert_Desc = "Desc Invert";
const std::string FlyingObjectsAutumn = "FlyingObjectsAutumn";
const std::string FlyingObjectsAutumn_Desc = "Desc FlyingObjectsAutumn";
const std::string FlyingObjectsBaloons = "FlyingObjectsBaloons";
const std::string FlyingObjectsBaloons_Desc = "Desc FlyingObjectsBaloons";
const std::string FlyingObjectsBunny = "FlyingObjectsBunny";
const std::string FlyingObjectsBunny_Desc = "Desc FlyingObjectsBunny";
const std::string FlyingObjectsCupids = "FlyingObjectsCupids";
const std::string FlyingObjectsCupids_Desc = "Desc FlyingObjectsCupids";
const std::string FlyingObjectsGifts = "FlyingObjectsGifts";
const std::string FlyingObjectsGifts_Desc = "Desc FlyingObjectsGifts";
const std::string FlyingObjectsHalloween = "FlyingObjectsHalloween";
const std::string FlyingObjectsHalloween_Desc = "Desc FlyingObjectsHalloween";
const std::string FlyingObjectsHearts = "FlyingObjectsHearts";
const std::string FlyingObjectsHearts_Desc = "Desc FlyingObjectsHearts";
const std::string FlyingObjectsLoveLetter = "FlyingObjectsLoveLetter";
const std::string FlyingObjectsLoveLetter_Desc = "Desc FlyingObjectsLoveLetter";
const std::string FlyingObjectsPaperPlanes = "FlyingObjectsPaperPlanes";
const std::string FlyingObjectsPaperPlanes_Desc = "Desc FlyingObjectsPaperPlanes";
const std::string FlyingObjectsRainyDay = "FlyingObjectsRainyDay";
const std::string FlyingObjectsRainyDay_Desc = "Desc FlyingObjectsRainyDay";
const std::string FlyingObjectsRoses = "FlyingObjectsRoses";
const std::string FlyingObjectsRoses_Desc = "Desc FlyingObjectsRoses";
const std::string FlyingObjectsSakura = "FlyingObjectsSakura";
const std::string FlyingObjectsSakura_Desc = "Desc FlyingObjectsSakura";
const std::string FlyingObjectsStars = "FlyingObjectsStars";
const std::string FlyingObjectsStars_Desc = "Desc FlyingObjectsStars";
const std::string FlyingObjectsUp = "FlyingObjectsUp";
const std::string FlyingObjectsUp_Desc = "Desc FlyingObjectsUp";
const std::string FlyingObjectsWinter1 = "FlyingObjectsWinter1";
const std::string FlyingObjectsWinter1_Desc = "Desc FlyingObjectsWinter1";
const std::string FlyingObjectsWinter2 = "FlyingObjectsWinter2";
const std::string FlyingObjectsWinter2_Desc = "Desc FlyingObjectsWinter2";
const std::string BokehBlurBokeh = "BokehBlurBokeh";
const std::string BokehBlurBokeh_Desc = "Desc BokehBlurBokeh";
const std::string BokehBlurBang = "BokehBlurBang";
const std::string BokehBlurBang_Desc = "Desc BokehBlurBang";
const std::string BokehBlurButterfly = "BokehBlurButterfly";
const std::string BokehBlurButterfly_Desc = "Desc BokehBlurButterfly";
const std::string BokehBlurClover = "BokehBlurClover";
const std::string BokehBlurClover_Desc = "Desc BokehBlurClover";
const std::string BokehBlurDiamond = "BokehBlurDiamond";
const std::string BokehBlurDiamond_Desc = "Desc BokehBlurDiamond";
const std::string BokehBlurHeart = "BokehBlurHeart";
const std::string BokehBlurHeart_Desc = "Desc BokehBlurHeart";
const std::string BokehBlurRedstar = "BokehBlurRedstar";
const std::string BokehBlurRedstar_Desc = "Desc BokehBlurRedstar";
const std::string BokehBlurSnowflake = "BokehBlurSnowflake";
const std::string BokehBlurSnowflake_Desc = "Desc BokehBlurSnowflake";
const std::string BokehBlurBlossom = "BokehBlurBlossom";
const std::string BokehBlurBlossom_Desc = "Desc BokehBlurBlossom";
const std::string PopArt4Tiles = "PopArt4Tiles";
const std::string PopArt4Tiles_Desc = "Desc PopArt4Tiles";
const std::string PopArt9Tiles = "PopArt9Tiles";
const std::string PopArt9Tiles_Desc = "Desc PopArt9Tiles";
const std::string PopArt16Tiles = "PopArt16Tiles";
const std::string PopArt16Tiles_Desc = "Desc PopArt16Tiles";
const std::string PopArt25Tiles = "PopArt25Tiles";
const std::string PopArt25Tiles_Desc = "Desc PopArt25Tiles";
const std::string Twirl = "Twirl";
const std::string Twirl_Desc = "Desc Twirl";
const std::string Vertigo = "Vertigo";
const std::string Vertigo_Desc = "Desc Vertigo";
const std::string VHS = "VHS";
const std::string VHS_Desc = "Desc VHS";
const std::string StripesNarrow = "StripesNarrow";
const std::string StripesNarrow_Desc = "Desc StripesNarrow";
const std::string StripesVeryNarrow = "StripesVeryNarrow";
const std::string StripesVeryNarrow_Desc = "Desc StripesVeryNarrow";
const std::string MosaicSmallAvge = "MosaicSmallAvge";
const std::string MosaicSmallAvge_Desc = "Desc MosaicSmallAvge";
const std::string MosaicSmallIntrpl = "MosaicSmallIntrpl";
const std::string MosaicSmallIntrpl_Desc = "Desc MosaicSmallIntrpl";
const std::string MosaicMediumAvge = "MosaicMediumAvge";
const std::string MosaicMediumAvge_Desc = "Desc MosaicMediumAvge";
const std::string MosaicMediumIntrpl = "MosaicMediumIntrpl";
const std::string MosaicMediumIntrpl_Desc = "Desc MosaicMediumIntrpl";
const std::string MosaicLargeAvge = "MosaicLargeAvge";
const std::string MosaicLargeAvge_Desc = "Desc MosaicLargeAvge";
const std::string MosaicLargeIntrpl = "MosaicLargeIntrpl";
const std::string MosaicLargeIntrpl_Desc = "Desc MosaicLargeIntrpl";
const std::string Posterize = "Posterize";
const std::string Posterize_Desc = "Desc Posterize";
const std::string FindEdges = "FindEdges";
const std::string FindEdges_Desc = "Desc FindEdges";
const std::string FindEdgesSketch = "FindEdgesSketch";
const std::string FindEdgesSketch_Desc = "Desc FindEdgesSketch";
const std::string OilPaintSmallBrush = "OilPaintSmallBrush";
const std::string OilPaintSmallBrush_Desc = "Desc OilPaintSmallBrush";
const std::string OilPaintBigBrush = "OilPaintBigBrush";
const std::string OilPaintBigBrush_Desc = "Desc OilPaintBigBrush";
const std::string GlassMosaic = "GlassMosaic";
const std::string GlassMosaic_Desc = "Desc GlassMosaic";
const std::string Erosion = "Erosion";
const std::string Erosion_Desc = "Desc Erosion";
const std::string Dilation = "Dilation";
const std::string Dilation_Desc = "Desc Dilation";
const std::string DiffuseHigh = "DiffuseHigh";
const std::string DiffuseHigh_Desc = "Desc DiffuseHigh";
const std::string DiffuseLow = "DiffuseLow";
const std::string DiffuseLow_Desc = "Desc DiffuseLow";
const std::string TiltShiftMiddle = "TiltShiftMiddle";
const std::string TiltShiftMiddle_Desc = "Desc TiltShiftMiddle";
const std::string TiltShiftUpper = "TiltShiftUpper";
const std::string TiltShiftUpper_Desc = "Desc TiltShiftUpper";
const std::string TiltShiftLower = "TiltShiftLower";
const std::string TiltShiftLower_Desc = "Desc TiltShiftLower";
const std::string FishEyeFront = "FishEyeFront";
const std::string FishEyeFront_Desc = "Desc FishEyeFront";
const std::string FishEyeBack = "FishEyeBack";
const std::string FishEyeBack_Desc = "Desc FishEyeBack";
const std::string ColorBrushSketch = "ColorBrushSketch";
const std::string ColorBrushSketch_Desc = "Desc ColorBrushSketch";
const std::string ColorBrushUnderpainting = "ColorBrushUnderpainting";
const std::string ColorBrushUnderpainting_Desc = "Desc ColorBrushUnderpainting";
const std::string FilmStripInline = "FilmStripInline";
const std::string FilmStripInline_Desc = "Desc FilmStripInline";
const std::string FilmStripSpider = "FilmStripSpider";
const std::string FilmStripSpider_Desc = "Desc FilmStripSpider";
const std::string FilmStripPanels = "FilmStripPanels";
const std::string FilmStripPanels_Desc = "Desc FilmStripPanels";
const std::string ColorMixBurn = "ColorMixBurn";
const std::string ColorMixBurn_Desc = "Desc ColorMixBurn";
const std::string ColorSelectRed = "ColorSelectRed";
const std::string ColorSelectRed_Desc = "Desc ColorSelectRed";
const std::string ColorSelectGreen = "ColorSelectGreen";
const std::string ColorSelectGreen_Desc = "Desc ColorSelectGreen";
const std::string ColorSelectBlue = "ColorSelectBlue";
const std::string ColorSelectBlue_Desc = "Desc ColorSelectBlue";
const std::string ColorMixExchangeRed = "ColorMixExchangeRed";
const std::string ColorMixExchangeRed_Desc = "Desc ColorMixExchangeRed";
const std::string ColorMixExchangeGreen = "ColorMixExchangeGreen";
const std::string ColorMixExchangeGreen_Desc = "Desc ColorMixExchangeGreen";
const std::string ColorMixExchangeBlue = "ColorMixExchangeBlue";
const std::string ColorMixExchangeBlue_Desc = "Desc ColorMixExchangeBlue";
const std::string MotionBlur = "MotionBlur";
const std::string MotionBlur_Desc = "Desc MotionBlur";
const std::string HalfToneYellow = "HalfToneYellow";
const std::string HalfToneYellow_Desc = "Desc HalfToneYellow";
const std::string HalfToneBlue = "HalfToneBlue";
const std::string HalfToneBlue_Desc = "Desc HalfToneBlue";
const std::string HalfTonePurple = "HalfTonePurple";
const std::string HalfTonePurple_Desc = "Desc HalfTonePurple";
const std::string HalfToneWhite = "HalfToneWhite";
const std::string HalfToneWhite_Desc = "Desc HalfToneWhite";
const std::string HalfToneColour = "HalfToneColour";
const std::string HalfToneColour_Desc = "Desc HalfToneColour";
const std::string LensFlare1 = "LensFlare1";
const std::string LensFlare1_Desc = "Desc LensFlare1";
const std::string LensFlare2 = "LensFlare2";
const std::string LensFlare2_Desc = "Desc LensFlare2";
const std::string LensFlare3 = "LensFlare3";
const std::string LensFlare3_Desc = "Desc LensFlare3";
const std::string LensFlare4 = "LensFlare4";
const std::string LensFlare4_Desc = "Desc LensFlare4";
const std::string LensFlare5 = "LensFlare5";
const std::string LensFlare5_Desc = "Desc LensFlare5";
const std::string LensFlare6 = "LensFlare6";
const std::string LensFlare6_Desc = "Desc LensFlare6";
const std::string LightLeaks1 = "LightLeaks1";
const std::string LightLeaks1_Desc = "Desc LightLeaks1";
const std::string LightLeaks2 = "LightLeaks2";
const std::string LightLeaks2_Desc = "Desc LightLeaks2";
const std::string LightLeaks3 = "LightLeaks3";
const std::string LightLeaks3_Desc = "Desc LightLeaks3";
const std::string LightLeaks4 = "LightLeaks4";
const std::string LightLeaks4_Desc = "Desc LightLeaks4";
const std::string LightLeaks5 = "LightLeaks5";
const std::string LightLeaks5_Desc = "Desc LightLeaks5";
const std::string LightLeaks6 = "LightLeaks6";
const std::string LightLeaks6_Desc = "Desc LightLeaks6";
const std::string LightLeaks7 = "LightLeaks7";
const std::string LightLeaks7_Desc = "Desc LightLeaks7";
const std::string LightLeaks8 = "LightLeaks8";
const std::string LightLeaks8_Desc = "Desc LightLeaks8";
const std::string LightLeaks9 = "LightLeaks9";
const std::string LightLeaks9_Desc = "Desc LightLeaks9";
const std::string LightLeaks10 = "LightLeaks10";
const std::string LightLeaks10_Desc = "Desc LightLeaks10";
const std::string LightLeaks11 = "LightLeaks11";
const std::string LightLeaks11_Desc = "Desc LightLeaks11";
const std::string LightLeaks12 = "LightLeaks12";
const std::string LightLeaks12_Desc = "Desc LightLeaks12";
const std::string LightLeaks13 = "LightLeaks13";
const std::string LightLeaks13_Desc = "Desc LightLeaks13";
const std::string LightLeaks14 = "LightLeaks14";
const std::string LightLeaks14_Desc = "Desc LightLeaks14";
const std::string LightLeaks15 = "LightLeaks15";
const std::string LightLeaks15_Desc = "Desc LightLeaks15";
const std::string LightLeaks16 = "LightLeaks16";
const std::string LightLeaks16_Desc = "Desc LightLeaks16";
const std::string VignetteFilter1 = "_Vignette_1";
const std::string VignetteFilter1_Desc = "Desc VignetteFilter1";
const std::string VignetteFilter2 = "_Vignette_2";
const std::string VignetteFilter2_Desc = "Desc VignetteFilter2";
const std::string VignetteFilter3 = "_Vignette_3";
const std::string VignetteFilter3_Desc = "Desc VignetteFilter3";
const std::string VignetteFilter4 = "_Vignette_4";
const std::string VignetteFilter4_Desc = "Desc VignetteFilter4";
const std::string VignetteFilter5 = "_Vignette_5";
const std::string VignetteFilter5_Desc = "Desc VignetteFilter5";
const std::string VignetteFilter6 = "_Vignette_6";
const std::string VignetteFilter6_Desc = "Desc VignetteFilter6";
const std::string VignetteFilter7 = "_Vignette_7";
const std::string VignetteFilter7_Desc = "Desc VignetteFilter7";
const std::string VignetteFilter8 = "_Vignette_8";
const std::string VignetteFilter8_Desc = "Desc VignetteFilter8";
const std::string VignetteFilter9 = "_Vignette_9";
const std::string VignetteFilter9_Desc = "Desc VignetteFilter9";
const std::string ColorFilter_01 = "ColorFilter_01";
const std::string ColorFilter_01_Desc = "Desc ColorFilter_01";
const std::string ColorFilter_02 = "ColorFilter_02";
const std::string ColorFilter_02_Desc = "Desc ColorFilter_02";
const std::string ColorFilter_03 = "ColorFilter_03";
const std::string ColorFilter_03_Desc = "Desc ColorFilter_03";
const std::string ColorFilter_04 = "ColorFilter_04";
const std::string ColorFilter_04_Desc = "Desc ColorFilter_04";
const std::string ColorFilter_05 = "ColorFilter_05";
const std::string ColorFilter_05_Desc = "Desc ColorFilter_05";
const std::string ColorFilter_06 = "ColorFilter_06";
const std::string ColorFilter_06_Desc = "Desc ColorFilter_06";
const std::string ColorFilter_07 = "ColorFilter_07";
const std::string ColorFilter_07_Desc = "Desc ColorFilter_07";
const std::string ColorFilter_08 = "ColorFilter_08";
const std::string ColorFilter_08_Desc = "Desc ColorFilter_08";
const std::string ColorFilter_09 = "ColorFilter_09";
const std::string ColorFilter_09_Desc = "Desc ColorFilter_09";
const std::string ColorFilter_10 = "ColorFilter_10";
const std::string ColorFilter_10_Desc = "Desc ColorFilter_10";
const std::string ColorFilter_11 = "ColorFilter_11";
const std::string ColorFilter_11_Desc = "Desc ColorFilter_11";
const std::string ColorFilter_12 = "ColorFilter_12";
const std::string ColorFilter_12_Desc = "Desc ColorFilter_12";
const std::string ColorFilter_13 = "ColorFilter_13";
const std::string ColorFilter_13_Desc = "Desc ColorFilter_13";
const std::string ColorFilter_14 = "ColorFilter_14";
const std::string ColorFilter_14_Desc = "Desc ColorFilter_14";
const std::string ColorFilter_15 = "ColorFilter_15";
const std::string ColorFilter_15_Desc = "Desc ColorFilter_15";
const std::string ColorFilter_16 = "ColorFilter_16";
const std::string ColorFilter_16_Desc = "Desc ColorFilter_16";
const std::string ColorFilter_17 = "ColorFilter_17";
const std::string ColorFilter_17_Desc = "Desc ColorFilter_17";
const std::string ColorFilter_18 = "ColorFilter_18";
const std::string ColorFilter_18_Desc = "Desc ColorFilter_18";
const std::string ColorFilter_19 = "ColorFilter_19";
const std::string ColorFilter_19_Desc = "Desc ColorFilter_19";
const std::string ColorFilter_20 = "ColorFilter_20";
const std::string ColorFilter_20_Desc = "Desc ColorFilter_20";
const std::string ColorFilter_21 = "ColorFilter_21";
const std::string ColorFilter_21_Desc = "Desc ColorFilter_21";
const std::string ColorFilter_22 = "ColorFilter_22";
const std::string ColorFilter_22_Desc = "Desc ColorFilter_22";
const std::string ColorFilter_23 = "ColorFilter_23";
const std::string ColorFilter_23_Desc = "Desc ColorFilter_23";
const std::string ColorFilter_24 = "ColorFilter_24";
const std::string ColorFilter_24_Desc = "Desc ColorFilter_24";
const std::string ColorFilter_25 = "ColorFilter_25";
const std::string ColorFilter_25_Desc = "Desc ColorFilter_25";
const std::string ColorFilter_26 = "ColorFilter_26";
const std::string ColorFilter_26_Desc = "Desc ColorFilter_26";
const std::string ColorFilter_27 = "ColorFilter_27";
const std::string ColorFilter_27_Desc = "Desc ColorFilter_27";
const std::string ColorFilter_28 = "ColorFilter_28";
const std::string ColorFilter_28_Desc = "Desc ColorFilter_28";
const std::string ColorFilter_29 = "ColorFilter_29";
const std::string ColorFilter_29_Desc = "Desc ColorFilter_29";
const std::string ColorFilter_30 = "ColorFilter_30";
const std::string ColorFilter_30_Desc = "Desc ColorFilter_30";
const std::string ColorFilter_31 = "ColorFilter_31";
const std::string ColorFilter_31_Desc = "Desc ColorFilter_31";
const std::string ColorFilter_32 = "ColorFilter_32";
const std::string ColorFilter_32_Desc = "Desc ColorFilter_32";
const std::string ColorFilter_33 = "ColorFilter_33";
const std::string ColorFilter_33_Desc = "Desc ColorFilter_33";
const std::string ColorFilter_34 = "ColorFilter_34";
const std::string ColorFilter_34_Desc = "Desc ColorFilter_34";
const std::string ColorFilter_35 = "ColorFilter_35";
const std::string ColorFilter_35_Desc = "Desc ColorFilter_35";
const std::string ColorFilter_36 = "ColorFilter_36";
const std::string ColorFilter_36_Desc = "Desc ColorFilter_36";
const std::string FixVertVideo = "FixVertVideo";
const std::string FixVertVideo_Desc = "Desc FixVertVideo";
const std::string Radio = "Radio";
const std::string Radio_Desc = "Desc Radio";
const std::string Echo = "Echo";
const std::string Echo_Desc = "Desc Echo";
const std::string Reverberation1 = "Reverberation1";
const std::string Reverberation1_Desc = "Desc Reverberation1";
const std::string Reverberation2 = "Reverberation2";
const std::string Reverberation2_Desc = "Desc Reverberation2";
const std::string Reverberation3 = "Reverberation3";
const std::string Reverberation3_Desc = "Desc Reverberation3";
const std::string Reverberation4 = "Reverberation4";
const std::string Reverberation4_Desc = "Desc Reverberation4";
const std::string Muffle = "Muffle";
const std::string Muffle_Desc = "Desc Muffle";
const std::string Phone = "Phone";
const std::string Phone_Desc = "Desc Phone";
const std::string PitchVeryLow = "PitchVeryLow";
const std::string PitchVeryLow_Desc = "Desc PitchVeryLow";
const std::string PitchLow = "PitchLow";
const std::string PitchLow_Desc = "Desc PitchLow";
const std::string PitchHigh = "PitchHigh";
const std::string PitchHigh_Desc = "Desc PitchHigh";
const std::string PitchVeryHigh = "PitchVeryHigh";
const std::string PitchVeryHigh_Desc = "Desc PitchVeryHigh";
const std::string Robot = "Robot";
const std::string Robot_Desc = "Desc Robot";

const std::vector<Names>& all() {
    static const std::vector<Names> presets{
        {SharpenLow, SharpenLow_Desc},
        {SharpenHigh, SharpenHigh_Desc},
        {RetroArtefactsLow, RetroArtefactsLow_Desc},
        {RetroArtefactsHigh, RetroArtefactsHigh_Desc},
        {RetroColorsRetro, RetroColorsRetro_Desc},
        {RetroColorsS70, RetroColorsS70_Desc},
        {RetroColorsGrayscale, RetroColorsGrayscale_Desc},
        {RetroColorsSepia, RetroColorsSepia_Desc},
        {FlipHorizontal, FlipHorizontal_Desc},
        {FlipVertical, FlipVertical_Desc},
        {FlipBoth, FlipBoth_Desc},
        {MirrorHorizontal, MirrorHorizontal_Desc},
        {MirrorKaledoscope, MirrorKaledoscope_Desc},
        {MirrorVertical, MirrorVertical_Desc},
        {BlurMild, BlurMild_Desc},
        {BlurIntense, BlurIntense_Desc},
        {CameraShake, CameraShake_Desc},
        {AddNoiseColorfulLow, AddNoiseColorfulLow_Desc},
        {AddNoiseColorfulHigh, AddNoiseColorfulHigh_Desc},
        {AddNoiseColorfulHighest, AddNoiseColorfulHighest_Desc},
        {AddNoiseBlackNWhiteLow, AddNoiseBlackNWhiteLow_Desc},
        {AddNoiseBlackNWhiteHigh, AddNoiseBlackNWhiteHigh_Desc},
        {AddNoiseBlackNWhiteHighest, AddNoiseBlackNWhiteHighest_Desc},
        {Invert, Invert_Desc},
        {FlyingObjectsAutumn, FlyingObjectsAutumn_Desc},
        {FlyingObjectsBaloons, FlyingObjectsBaloons_Desc},
        {FlyingObjectsBunny, FlyingObjectsBunny_Desc},
        {FlyingObjectsCupids, FlyingObjectsCupids_Desc},
        {FlyingObjectsGifts, FlyingObjectsGifts_Desc},
        {FlyingObjectsHalloween, FlyingObjectsHalloween_Desc},
        {FlyingObjectsHearts, FlyingObjectsHearts_Desc},
        {FlyingObjectsLoveLetter, FlyingObjectsLoveLetter_Desc},
        {FlyingObjectsPaperPlanes, FlyingObjectsPaperPlanes_Desc},
        {FlyingObjectsRainyDay, FlyingObjectsRainyDay_Desc},
        {FlyingObjectsRoses, FlyingObjectsRoses_Desc},
        {FlyingObjectsSakura, FlyingObjectsSakura_Desc},
        {FlyingObjectsStars, FlyingObjectsStars_Desc},
        {FlyingObjectsUp, FlyingObjectsUp_Desc},
        {FlyingObjectsWinter1, FlyingObjectsWinter1_Desc},
        {FlyingObjectsWinter2, FlyingObjectsWinter2_Desc},
        {BokehBlurBokeh, BokehBlurBokeh_Desc},
        {BokehBlurBang, BokehBlurBang_Desc},
        {BokehBlurButterfly, BokehBlurButterfly_Desc},
        {BokehBlurClover, BokehBlurClover_Desc},
        {BokehBlurDiamond, BokehBlurDiamond_Desc},
        {BokehBlurHeart, BokehBlurHeart_Desc},
        {BokehBlurRedstar, BokehBlurRedstar_Desc},
        {BokehBlurSnowflake, BokehBlurSnowflake_Desc},
        {BokehBlurBlossom, BokehBlurBlossom_Desc},
        {PopArt4Tiles, PopArt4Tiles_Desc},
        {PopArt9Tiles, PopArt9Tiles_Desc},
        {PopArt16Tiles, PopArt16Tiles_Desc},
        {PopArt25Tiles, PopArt25Tiles_Desc},
        {Twirl, Twirl_Desc},
        {Vertigo, Vertigo_Desc},
        {VHS, VHS_Desc},
        {StripesNarrow, StripesNarrow_Desc},
        {StripesVeryNarrow, StripesVeryNarrow_Desc},
        {MosaicSmallAvge, MosaicSmallAvge_Desc},
        {MosaicSmallIntrpl, MosaicSmallIntrpl_Desc},
        {MosaicMediumAvge, MosaicMediumAvge_Desc},
        {MosaicMediumIntrpl, MosaicMediumIntrpl_Desc},
        {MosaicLargeAvge, MosaicLargeAvge_Desc},
        {MosaicLargeIntrpl, MosaicLargeIntrpl_Desc},
        {Posterize, Posterize_Desc},
        {FindEdges, FindEdges_Desc},
        {FindEdgesSketch, FindEdgesSketch_Desc},
        {OilPaintSmallBrush, OilPaintSmallBrush_Desc},
        {OilPaintBigBrush, OilPaintBigBrush_Desc},
        {GlassMosaic, GlassMosaic_Desc},
        {Erosion, Erosion_Desc},
        {Dilation, Dilation_Desc},
        {DiffuseHigh, DiffuseHigh_Desc},
        {DiffuseLow, DiffuseLow_Desc},
        {TiltShiftMiddle, TiltShiftMiddle_Desc},
        {TiltShiftUpper, TiltShiftUpper_Desc},
        {TiltShiftLower, TiltShiftLower_Desc},
        {FishEyeFront, FishEyeFront_Desc},
        {FishEyeBack, FishEyeBack_Desc},
        {ColorBrushSketch, ColorBrushSketch_Desc},
        {ColorBrushUnderpainting, ColorBrushUnderpainting_Desc},
        {FilmStripInline, FilmStripInline_Desc},
        {FilmStripSpider, FilmStripSpider_Desc},
        {FilmStripPanels, FilmStripPanels_Desc},
        {ColorMixBurn, ColorMixBurn_Desc},
        {ColorSelectRed, ColorSelectRed_Desc},
        {ColorSelectGreen, ColorSelectGreen_Desc},
        {ColorSelectBlue, ColorSelectBlue_Desc},
        {ColorMixExchangeRed, ColorMixExchangeRed_Desc},
        {ColorMixExchangeGreen, ColorMixExchangeGreen_Desc},
        {ColorMixExchangeBlue, ColorMixExchangeBlue_Desc},
        {MotionBlur, MotionBlur_Desc},
        {HalfToneYellow, HalfToneYellow_Desc},
        {HalfToneBlue, HalfToneBlue_Desc},
        {HalfTonePurple, HalfTonePurple_Desc},
        {HalfToneWhite, HalfToneWhite_Desc},
        {HalfToneColour, HalfToneColour_Desc},
        {LensFlare1, LensFlare1_Desc},
        {LensFlare2, LensFlare2_Desc},
        {LensFlare3, LensFlare3_Desc},
        {LensFlare4, LensFlare4_Desc},
        {LensFlare5, LensFlare5_Desc},
        {LensFlare6, LensFlare6_Desc},
        {LightLeaks1, LightLeaks1_Desc},
        {LightLeaks2, LightLeaks2_Desc},
        {LightLeaks3, LightLeaks3_Desc},
        {LightLeaks4, LightLeaks4_Desc},
        {LightLeaks5, LightLeaks5_Desc},
        {LightLeaks6, LightLeaks6_Desc},
        {LightLeaks7, LightLeaks7_Desc},
        {LightLeaks8, LightLeaks8_Desc},
        {LightLeaks9, LightLeaks9_Desc},
        {LightLeaks10, LightLeaks10_Desc},
        {LightLeaks11, LightLeaks11_Desc},
        {LightLeaks12, LightLeaks12_Desc},
        {LightLeaks13, LightLeaks13_Desc},
        {LightLeaks14, LightLeaks14_Desc},
        {LightLeaks15, LightLeaks15_Desc},
        {LightLeaks16, LightLeaks16_Desc},
        {VignetteFilter1, VignetteFilter1_Desc},
        {VignetteFilter2, VignetteFilter2_Desc},
        {VignetteFilter3, VignetteFilter3_Desc},
        {VignetteFilter4, VignetteFilter4_Desc},
        {VignetteFilter5, VignetteFilter5_Desc},
        {VignetteFilter6, VignetteFilter6_Desc},
        {VignetteFilter7, VignetteFilter7_Desc},
        {VignetteFilter8, VignetteFilter8_Desc},
        {VignetteFilter9, VignetteFilter9_Desc},
        {ColorFilter_01, ColorFilter_01_Desc},
        {ColorFilter_02, ColorFilter_02_Desc},
        {ColorFilter_03, ColorFilter_03_Desc},
        {ColorFilter_04, ColorFilter_04_Desc},
        {ColorFilter_05, ColorFilter_05_Desc},
        {ColorFilter_06, ColorFilter_06_Desc},
        {ColorFilter_07, ColorFilter_07_Desc},
        {ColorFilter_08, ColorFilter_08_Desc},
        {ColorFilter_09, ColorFilter_09_Desc},
        {ColorFilter_10, ColorFilter_10_Desc},
        {ColorFilter_11, ColorFilter_11_Desc},
        {ColorFilter_12, ColorFilter_12_Desc},
        {ColorFilter_13, ColorFilter_13_Desc},
        {ColorFilter_14, ColorFilter_14_Desc},
        {ColorFilter_15, ColorFilter_15_Desc},
        {ColorFilter_16, ColorFilter_16_Desc},
        {ColorFilter_17, ColorFilter_17_Desc},
        {ColorFilter_18, ColorFilter_18_Desc},
        {ColorFilter_19, ColorFilter_19_Desc},
        {ColorFilter_20, ColorFilter_20_Desc},
        {ColorFilter_21, ColorFilter_21_Desc},
        {ColorFilter_22, ColorFilter_22_Desc},
        {ColorFilter_23, ColorFilter_23_Desc},
        {ColorFilter_24, ColorFilter_24_Desc},
        {ColorFilter_25, ColorFilter_25_Desc},
        {ColorFilter_26, ColorFilter_26_Desc},
        {ColorFilter_27, ColorFilter_27_Desc},
        {ColorFilter_28, ColorFilter_28_Desc},
        {ColorFilter_29, ColorFilter_29_Desc},
        {ColorFilter_30, ColorFilter_30_Desc},
        {ColorFilter_31, ColorFilter_31_Desc},
        {ColorFilter_32, ColorFilter_32_Desc},
        {ColorFilter_33, ColorFilter_33_Desc},
        {ColorFilter_34, ColorFilter_34_Desc},
        {ColorFilter_35, ColorFilter_35_Desc},
        {ColorFilter_36, ColorFilter_36_Desc},
        {FixVertVideo, FixVertVideo_Desc},
        {Radio, Radio_Desc},
        {Echo, Echo_Desc},
        {Reverberation1, Reverberation1_Desc},
        {Reverberation2, Reverberation2_Desc},
        {Reverberation3, Reverberation3_Desc},
        {Reverberation4, Reverberation4_Desc},
        {Muffle, Muffle_Desc},
        {Phone, Phone_Desc},
        {PitchVeryLow, PitchVeryLow_Desc},
        {PitchLow, PitchLow_Desc},
        {PitchHigh, PitchHigh_Desc},
        {PitchVeryHigh, PitchVeryHigh_Desc},
        {Robot, Robot_Desc},
    };
    return presets;
}

}  // namespace Effect::Preset
