<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>editorModel</name>
    <message>
        <source>user_files</source>
        <translation>My Files</translation>
    </message>
    <message>
        <source>sample_audio</source>
        <translation>Sample Sounds</translation>
    </message>
    <message>
        <source>sample_music</source>
        <translation>Sample Music</translation>
    </message>
    <message>
        <source>sample_video</source>
        <translation>Sample Videos</translation>
    </message>
    <message>
        <source>backgrounds</source>
        <translation>Backgrounds</translation>
    </message>
    <message>
        <source>category_featured</source>
        <translation>Featured</translation>
    </message>
    <message>
        <source>category_artistic</source>
        <translation>Artistic</translation>
    </message>
    <message>
        <source>category_basic</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>category_intro</source>
        <translation>Intros</translation>
    </message>
    <message>
        <source>category_shapes_with_text</source>
        <translation>Shapes with Text</translation>
    </message>
    <message>
        <source>category_my_titles</source>
        <translation>My Titles</translation>
    </message>
    <message>
        <source>my titles descr</source>
        <translation>The titles you saved</translation>
    </message>
    <message>
        <source>category_sketch</source>
        <translation>Sketch</translation>
    </message>
    <message>
        <source>category_shapes</source>
        <translation>Shapes</translation>
    </message>
    <message>
        <source>category_highlighters</source>
        <translation>Highlighters</translation>
    </message>
    <message>
        <source>category_comics</source>
        <translation>Comics</translation>
    </message>
    <message>
        <source>category_summer</source>
        <translation>Summer</translation>
    </message>
    <message>
        <source>category_love</source>
        <translation>Love</translation>
    </message>
    <message>
        <source>category_emoji</source>
        <translation>Emoji</translation>
    </message>
    <message>
        <source>category_travel</source>
        <translation>Travel</translation>
    </message>
    <message>
        <source>category_masks</source>
        <translation>Masks</translation>
    </message>
    <message>
        <source>category_objects</source>
        <translation>Objects</translation>
    </message>
    <message>
        <source>category_business</source>
        <translation>Business</translation>
    </message>
    <message>
        <source>category_education</source>
        <translation>Education</translation>
    </message>
    <message>
        <source>category_fade</source>
        <translation>Fade</translation>
    </message>
    <message>
        <source>category_crossblur</source>
        <translation>Cross Blur</translation>
    </message>
    <message>
        <source>category_circle</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>category_blocks</source>
        <translation>Blocks</translation>
    </message>
    <message>
        <source>category_geometric</source>
        <translation>Geometric</translation>
    </message>
    <message>
        <source>category_ripple</source>
        <translation>Ripple</translation>
    </message>
    <message>
        <source>category_warp</source>
        <translation>Warp</translation>
    </message>
    <message>
        <source>category_wipe</source>
        <translation>Wipe</translation>
    </message>
    <message>
        <source>category_zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>category_add_noise</source>
        <translation>Noise</translation>
    </message>
    <message>
        <source>category_adjust</source>
        <translation>Adjust</translation>
    </message>
    <message>
        <source>category_blur</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>category_color_filters</source>
        <translation>Color Filters</translation>
    </message>
    <message>
        <source>category_flying_objects</source>
        <translation>Flying Objects</translation>
    </message>
    <message>
        <source>category_light_leaks</source>
        <translation>Light Leaks</translation>
    </message>
    <message>
        <source>category_mosaic</source>
        <translation>Mosaic</translation>
    </message>
    <message>
        <source>category_retro_movie</source>
        <translation>Retro Movie</translation>
    </message>
    <message>
        <source>Vignettes</source>
        <translation>Vignettes</translation>
    </message>
    <message>
        <source>effect_auto_enhance</source>
        <translation>Automatic Color Correction</translation>
    </message>
    <message>
        <source>effect_manual_enhance</source>
        <translation>Color Correction</translation>
    </message>
    <message>
        <source>effect_opacity</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>effect_chroma_key</source>
        <translation>Chroma Key</translation>
    </message>
    <message>
        <source>effect_crop</source>
        <translation>Crop</translation>
    </message>
    <message>
        <source>effect_transpose</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>effect_fixVerticalVideo</source>
        <translation>Vertical Video Fix</translation>
    </message>
    <message>
        <source>effect_mask_conceal</source>
        <translation>Censor</translation>
    </message>
    <message>
        <source>effect_mask_highlight</source>
        <translation>Accent</translation>
    </message>
    <message>
        <source>effect_audioequalizer</source>
        <translation>Equalizer</translation>
    </message>
    <message>
        <source>effect_noisesuppress</source>
        <translation>Noise Removal</translation>
    </message>
    <message>
        <source>CATEGORY_TRAVEL</source>
        <translation>Travel</translation>
    </message>
    <message>
        <source>CATEGORY_FAMILY</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>CATEGORY_ACTION</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>CATEGORY_ROMANCE</source>
        <translation>Romance</translation>
    </message>
    <message>
        <source>SharpenLow</source>
        <translation>Sharpen, Low</translation>
    </message>
    <message>
        <source>Desc SharpenLow</source>
        <translation>Sharpens the picture a little</translation>
    </message>
    <message>
        <source>SharpenHigh</source>
        <translation>Sharpen, High</translation>
    </message>
    <message>
        <source>Desc SharpenHigh</source>
        <translation>Sharpens the picture strongly</translation>
    </message>
    <message>
        <source>RetroArtefactsLow</source>
        <translation>Old Film, Light</translation>
    </message>
    <message>
        <source>Desc RetroArtefactsLow</source>
        <translation>Scratches and dust of an old film</translation>
    </message>
    <message>
        <source>RetroArtefactsHigh</source>
        <translation>Old Film, Heavy</translation>
    </message>
    <message>
        <source>Desc RetroArtefactsHigh</source>
        <translation>Scratches, dust, shaking and dark corners of a worn film</translation>
    </message>
    <message>
        <source>RetroColorsRetro</source>
        <translation>Retro Colors</translation>
    </message>
    <message>
        <source>Desc RetroColorsRetro</source>
        <translation>Faded colors of an old print</translation>
    </message>
    <message>
        <source>RetroColorsS70</source>
        <translation>Seventies</translation>
    </message>
    <message>
        <source>Desc RetroColorsS70</source>
        <translation>Warm, faded colors of the seventies</translation>
    </message>
    <message>
        <source>RetroColorsGrayscale</source>
        <translation>Grayscale</translation>
    </message>
    <message>
        <source>Desc RetroColorsGrayscale</source>
        <translation>Shows the picture in shades of gray</translation>
    </message>
    <message>
        <source>RetroColorsSepia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>Desc RetroColorsSepia</source>
        <translation>Brown tones of an old photograph</translation>
    </message>
    <message>
        <source>FlipHorizontal</source>
        <translation>Flip Horizontally</translation>
    </message>
    <message>
        <source>Desc FlipHorizontal</source>
        <translation>Turns the picture over from left to right</translation>
    </message>
    <message>
        <source>FlipVertical</source>
        <translation>Flip Vertically</translation>
    </message>
    <message>
        <source>Desc FlipVertical</source>
        <translation>Turns the picture upside down</translation>
    </message>
    <message>
        <source>FlipBoth</source>
        <translation>Flip Both Ways</translation>
    </message>
    <message>
        <source>Desc FlipBoth</source>
        <translation>Turns the picture over both ways</translation>
    </message>
    <message>
        <source>MirrorHorizontal</source>
        <translation>Mirror, Horizontal</translation>
    </message>
    <message>
        <source>Desc MirrorHorizontal</source>
        <translation>Reflects one half of the picture onto the other</translation>
    </message>
    <message>
        <source>MirrorKaledoscope</source>
        <translation>Kaleidoscope</translation>
    </message>
    <message>
        <source>Desc MirrorKaledoscope</source>
        <translation>Reflects a quarter of the picture into all four</translation>
    </message>
    <message>
        <source>MirrorVertical</source>
        <translation>Mirror, Vertical</translation>
    </message>
    <message>
        <source>Desc MirrorVertical</source>
        <translation>Reflects the top half of the picture onto the bottom</translation>
    </message>
    <message>
        <source>BlurMild</source>
        <translation>Blur, Mild</translation>
    </message>
    <message>
        <source>Desc BlurMild</source>
        <translation>Softens the picture a little</translation>
    </message>
    <message>
        <source>BlurIntense</source>
        <translation>Blur, Intense</translation>
    </message>
    <message>
        <source>Desc BlurIntense</source>
        <translation>Blurs the picture strongly</translation>
    </message>
    <message>
        <source>CameraShake</source>
        <translation>Camera Shake</translation>
    </message>
    <message>
        <source>Desc CameraShake</source>
        <translation>Shakes the picture like a hand-held camera</translation>
    </message>
    <message>
        <source>AddNoiseColorfulLow</source>
        <translation>Noise, Colorful, Low</translation>
    </message>
    <message>
        <source>Desc AddNoiseColorfulLow</source>
        <translation>Adds light colored grain to the picture</translation>
    </message>
    <message>
        <source>AddNoiseColorfulHigh</source>
        <translation>Noise, Colorful, High</translation>
    </message>
    <message>
        <source>Desc AddNoiseColorfulHigh</source>
        <translation>Adds strong colored grain to the picture</translation>
    </message>
    <message>
        <source>AddNoiseColorfulHighest</source>
        <translation>Noise, Colorful, Highest</translation>
    </message>
    <message>
        <source>Desc AddNoiseColorfulHighest</source>
        <translation>Adds very strong colored grain to the picture</translation>
    </message>
    <message>
        <source>AddNoiseBlackNWhiteLow</source>
        <translation>Noise, Black and White, Low</translation>
    </message>
    <message>
        <source>Desc AddNoiseBlackNWhiteLow</source>
        <translation>Adds light black and white grain to the picture</translation>
    </message>
    <message>
        <source>AddNoiseBlackNWhiteHigh</source>
        <translation>Noise, Black and White, High</translation>
    </message>
    <message>
        <source>Desc AddNoiseBlackNWhiteHigh</source>
        <translation>Adds strong black and white grain to the picture</translation>
    </message>
    <message>
        <source>AddNoiseBlackNWhiteHighest</source>
        <translation>Noise, Black and White, Highest</translation>
    </message>
    <message>
        <source>Desc AddNoiseBlackNWhiteHighest</source>
        <translation>Adds very strong black and white grain to the picture</translation>
    </message>
    <message>
        <source>Desc Invert</source>
        <translation>Turns the colors into their opposites</translation>
    </message>
    <message>
        <source>FlyingObjectsAutumn</source>
        <translation>Autumn</translation>
    </message>
    <message>
        <source>Desc FlyingObjectsAutumn</source>
        <translation>Autumn leaves fall over the picture</translation>
    </message>
    <message>
        <source>FlyingObjectsBaloons</source>
        <translation>Balloons</translation>
    </message>
    <message>
        <source>Desc FlyingObjectsBaloons</source>
        <translation>Balloons float up over the picture</translation>
    </message>
    <message>
        <source>FlyingObjectsBunny</source>
        <translation>Bunnies</translation>
    </message>
    <message>
        <source>Desc FlyingObjectsBunny</source>
        <translation>Bunnies hop over the picture</translation>
    </message>
    <message>
        <source>FlyingObjectsCupids</source>
        <translation>Cupids</translation>
    </message>
    <message>
        <source>Desc FlyingObjectsCupids</source>
        <translation>Little cupids fly over the picture</translation>
    </message>
    <message>
        <source>FlyingObjectsGifts</source>
        <translation>Gifts</translation>
    </message>
    <message>
        <source>Desc FlyingObjectsGifts</source>
        <translation>Gifts fall over the picture</translation>
    </message>
    <message>
        <source>FlyingObjectsHalloween</source>
        <translation>Halloween</translation>
    </message>
    <message>
        <source>Desc FlyingObjectsHalloween</source>
        <translation>Bats and pumpkins fly over the picture</translation>
    </message>
    <message>
        <source>FlyingObjectsHearts</source>
        <translation>Hearts</translation>
    </message>
    <message>
        <source>Desc FlyingObjectsHearts</source>
        <translation>Hearts float over the picture</translation>
    </message>
    <message>
        <source>FlyingObjectsLoveLetter</source>
        <translation>Love Letters</translation>
    </message>
    <message>
        <source>Desc FlyingObjectsLoveLetter</source>
        <translation>Love letters flutter over the picture</translation>
    </message>
    <message>
        <source>FlyingObjectsPaperPlanes</source>
        <translation>Paper Planes</translation>
    </message>
    <message>
        <source>Desc FlyingObjectsPaperPlanes</source>
        <translation>Paper planes glide over the picture</translation>
    </message>
    <message>
        <source>FlyingObjectsRainyDay</source>
        <translation>Rainy Day</translation>
    </message>
    <message>
        <source>Desc FlyingObjectsRainyDay</source>
        <translation>Raindrops fall over the picture</translation>
    </message>
    <message>
        <source>FlyingObjectsRoses</source>
        <translation>Roses</translation>
    </message>
    <message>
        <source>Desc FlyingObjectsRoses</source>
        <translation>Rose petals fall over the picture</translation>
    </message>
    <message>
        <source>FlyingObjectsSakura</source>
        <translation>Sakura</translation>
    </message>
    <message>
        <source>Desc FlyingObjectsSakura</source>
        <translation>Cherry blossoms drift over the picture</translation>
    </message>
    <message>
        <source>FlyingObjectsStars</source>
        <translation>Stars</translation>
    </message>
    <message>
        <source>Desc FlyingObjectsStars</source>
        <translation>Stars twinkle over the picture</translation>
    </message>
    <message>
        <source>FlyingObjectsUp</source>
        <translation>Up and Away</translation>
    </message>
    <message>
        <source>Desc FlyingObjectsUp</source>
        <translation>Balloons rise over the picture</translation>
    </message>
    <message>
        <source>FlyingObjectsWinter1</source>
        <translation>Winter 1</translation>
    </message>
    <message>
        <source>Desc FlyingObjectsWinter1</source>
        <translation>Snowflakes fall over the picture</translation>
    </message>
    <message>
        <source>FlyingObjectsWinter2</source>
        <translation>Winter 2</translation>
    </message>
    <message>
        <source>Desc FlyingObjectsWinter2</source>
        <translation>Snow falls thickly over the picture</translation>
    </message>
    <message>
        <source>BokehBlurBokeh</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>Desc BokehBlurBokeh</source>
        <translation>Blurs the picture into soft circles of light</translation>
    </message>
    <message>
        <source>BokehBlurBang</source>
        <translation>Bokeh, Bang</translation>
    </message>
    <message>
        <source>Desc BokehBlurBang</source>
        <translation>Blurs the picture into soft bang of light</translation>
    </message>
    <message>
        <source>BokehBlurButterfly</source>
        <translation>Bokeh, Butterflies</translation>
    </message>
    <message>
        <source>Desc BokehBlurButterfly</source>
        <translation>Blurs the picture into soft butterflies of light</translation>
    </message>
    <message>
        <source>BokehBlurClover</source>
        <translation>Bokeh, Clover</translation>
    </message>
    <message>
        <source>Desc BokehBlurClover</source>
        <translation>Blurs the picture into soft clover of light</translation>
    </message>
    <message>
        <source>BokehBlurDiamond</source>
        <translation>Bokeh, Diamonds</translation>
    </message>
    <message>
        <source>Desc BokehBlurDiamond</source>
        <translation>Blurs the picture into soft diamonds of light</translation>
    </message>
    <message>
        <source>BokehBlurHeart</source>
        <translation>Bokeh, Hearts</translation>
    </message>
    <message>
        <source>Desc BokehBlurHeart</source>
        <translation>Blurs the picture into soft hearts of light</translation>
    </message>
    <message>
        <source>BokehBlurRedstar</source>
        <translation>Bokeh, Red Stars</translation>
    </message>
    <message>
        <source>Desc BokehBlurRedstar</source>
        <translation>Blurs the picture into soft red stars of light</translation>
    </message>
    <message>
        <source>BokehBlurSnowflake</source>
        <translation>Bokeh, Snowflakes</translation>
    </message>
    <message>
        <source>Desc BokehBlurSnowflake</source>
        <translation>Blurs the picture into soft snowflakes of light</translation>
    </message>
    <message>
        <source>BokehBlurBlossom</source>
        <translation>Bokeh, Blossoms</translation>
    </message>
    <message>
        <source>Desc BokehBlurBlossom</source>
        <translation>Blurs the picture into soft blossoms of light</translation>
    </message>
    <message>
        <source>PopArt4Tiles</source>
        <translation>Pop Art, 4 Tiles</translation>
    </message>
    <message>
        <source>Desc PopArt4Tiles</source>
        <translation>Repeats the picture in 4 tiles of bold colors</translation>
    </message>
    <message>
        <source>PopArt9Tiles</source>
        <translation>Pop Art, 9 Tiles</translation>
    </message>
    <message>
        <source>Desc PopArt9Tiles</source>
        <translation>Repeats the picture in 9 tiles of bold colors</translation>
    </message>
    <message>
        <source>PopArt16Tiles</source>
        <translation>Pop Art, 16 Tiles</translation>
    </message>
    <message>
        <source>Desc PopArt16Tiles</source>
        <translation>Repeats the picture in 16 tiles of bold colors</translation>
    </message>
    <message>
        <source>PopArt25Tiles</source>
        <translation>Pop Art, 25 Tiles</translation>
    </message>
    <message>
        <source>Desc PopArt25Tiles</source>
        <translation>Repeats the picture in 25 tiles of bold colors</translation>
    </message>
    <message>
        <source>Desc Twirl</source>
        <translation>Twists the middle of the picture</translation>
    </message>
    <message>
        <source>Desc Vertigo</source>
        <translation>Echoes the picture in growing, fading copies</translation>
    </message>
    <message>
        <source>Desc VHS</source>
        <translation>Lines and color bleeding of an old video tape</translation>
    </message>
    <message>
        <source>StripesNarrow</source>
        <translation>Stripes, Narrow</translation>
    </message>
    <message>
        <source>Desc StripesNarrow</source>
        <translation>Lays narrow stripes over the picture</translation>
    </message>
    <message>
        <source>StripesVeryNarrow</source>
        <translation>Stripes, Very Narrow</translation>
    </message>
    <message>
        <source>Desc StripesVeryNarrow</source>
        <translation>Lays very narrow stripes over the picture</translation>
    </message>
    <message>
        <source>MosaicSmallAvge</source>
        <translation>Mosaic, Small Tiles</translation>
    </message>
    <message>
        <source>Desc MosaicSmallAvge</source>
        <translation>Shows the picture in small square tiles</translation>
    </message>
    <message>
        <source>MosaicSmallIntrpl</source>
        <translation>Mosaic, Small Tiles, Smooth</translation>
    </message>
    <message>
        <source>Desc MosaicSmallIntrpl</source>
        <translation>Shows the picture in small tiles with smooth edges</translation>
    </message>
    <message>
        <source>MosaicMediumAvge</source>
        <translation>Mosaic, Medium Tiles</translation>
    </message>
    <message>
        <source>Desc MosaicMediumAvge</source>
        <translation>Shows the picture in medium square tiles</translation>
    </message>
    <message>
        <source>MosaicMediumIntrpl</source>
        <translation>Mosaic, Medium Tiles, Smooth</translation>
    </message>
    <message>
        <source>Desc MosaicMediumIntrpl</source>
        <translation>Shows the picture in medium tiles with smooth edges</translation>
    </message>
    <message>
        <source>MosaicLargeAvge</source>
        <translation>Mosaic, Large Tiles</translation>
    </message>
    <message>
        <source>Desc MosaicLargeAvge</source>
        <translation>Shows the picture in large square tiles</translation>
    </message>
    <message>
        <source>MosaicLargeIntrpl</source>
        <translation>Mosaic, Large Tiles, Smooth</translation>
    </message>
    <message>
        <source>Desc MosaicLargeIntrpl</source>
        <translation>Shows the picture in large tiles with smooth edges</translation>
    </message>
    <message>
        <source>Desc Posterize</source>
        <translation>Reduces the picture to a few flat colors</translation>
    </message>
    <message>
        <source>FindEdges</source>
        <translation>Find Edges</translation>
    </message>
    <message>
        <source>Desc FindEdges</source>
        <translation>Draws the outlines of the picture</translation>
    </message>
    <message>
        <source>FindEdgesSketch</source>
        <translation>Pencil Sketch</translation>
    </message>
    <message>
        <source>Desc FindEdgesSketch</source>
        <translation>Draws the picture as a pencil sketch</translation>
    </message>
    <message>
        <source>OilPaintSmallBrush</source>
        <translation>Oil Paint, Small Brush</translation>
    </message>
    <message>
        <source>Desc OilPaintSmallBrush</source>
        <translation>Paints the picture in oil with a small brush</translation>
    </message>
    <message>
        <source>OilPaintBigBrush</source>
        <translation>Oil Paint, Big Brush</translation>
    </message>
    <message>
        <source>Desc OilPaintBigBrush</source>
        <translation>Paints the picture in oil with a big brush</translation>
    </message>
    <message>
        <source>GlassMosaic</source>
        <translation>Glass Mosaic</translation>
    </message>
    <message>
        <source>Desc GlassMosaic</source>
        <translation>Shows the picture through tiles of glass</translation>
    </message>
    <message>
        <source>Desc Erosion</source>
        <translation>Spreads the dark parts of the picture</translation>
    </message>
    <message>
        <source>Desc Dilation</source>
        <translation>Spreads the light parts of the picture</translation>
    </message>
    <message>
        <source>DiffuseHigh</source>
        <translation>Diffuse, High</translation>
    </message>
    <message>
        <source>Desc DiffuseHigh</source>
        <translation>Scatters the pixels strongly, like frosted glass</translation>
    </message>
    <message>
        <source>DiffuseLow</source>
        <translation>Diffuse, Low</translation>
    </message>
    <message>
        <source>Desc DiffuseLow</source>
        <translation>Scatters the pixels a little, like frosted glass</translation>
    </message>
    <message>
        <source>TiltShiftMiddle</source>
        <translation>Tilt Shift, Middle</translation>
    </message>
    <message>
        <source>Desc TiltShiftMiddle</source>
        <translation>Keeps a band at the middle sharp and blurs the rest, like a miniature</translation>
    </message>
    <message>
        <source>TiltShiftUpper</source>
        <translation>Tilt Shift, Top</translation>
    </message>
    <message>
        <source>Desc TiltShiftUpper</source>
        <translation>Keeps a band at the top sharp and blurs the rest, like a miniature</translation>
    </message>
    <message>
        <source>TiltShiftLower</source>
        <translation>Tilt Shift, Bottom</translation>
    </message>
    <message>
        <source>Desc TiltShiftLower</source>
        <translation>Keeps a band at the bottom sharp and blurs the rest, like a miniature</translation>
    </message>
    <message>
        <source>FishEyeFront</source>
        <translation>Fish Eye</translation>
    </message>
    <message>
        <source>Desc FishEyeFront</source>
        <translation>Bulges the picture out like a fish-eye lens</translation>
    </message>
    <message>
        <source>FishEyeBack</source>
        <translation>Fish Eye, Inward</translation>
    </message>
    <message>
        <source>Desc FishEyeBack</source>
        <translation>Pinches the picture in</translation>
    </message>
    <message>
        <source>ColorBrushSketch</source>
        <translation>Color Sketch</translation>
    </message>
    <message>
        <source>Desc ColorBrushSketch</source>
        <translation>Draws the picture with colored pencils</translation>
    </message>
    <message>
        <source>ColorBrushUnderpainting</source>
        <translation>Underpainting</translation>
    </message>
    <message>
        <source>Desc ColorBrushUnderpainting</source>
        <translation>Paints the picture in rough strokes</translation>
    </message>
    <message>
        <source>FilmStripInline</source>
        <translation>Film Strip</translation>
    </message>
    <message>
        <source>Desc FilmStripInline</source>
        <translation>Shows the picture on a strip of film</translation>
    </message>
    <message>
        <source>FilmStripSpider</source>
        <translation>Film Strip, Spider</translation>
    </message>
    <message>
        <source>Desc FilmStripSpider</source>
        <translation>Shows the picture on crossing strips of film</translation>
    </message>
    <message>
        <source>FilmStripPanels</source>
        <translation>Film Strip, Panels</translation>
    </message>
    <message>
        <source>Desc FilmStripPanels</source>
        <translation>Shows the picture in panels of film</translation>
    </message>
    <message>
        <source>ColorMixBurn</source>
        <translation>Color Burn</translation>
    </message>
    <message>
        <source>Desc ColorMixBurn</source>
        <translation>Darkens and deepens the colors</translation>
    </message>
    <message>
        <source>ColorSelectRed</source>
        <translation>Only Red</translation>
    </message>
    <message>
        <source>Desc ColorSelectRed</source>
        <translation>Keeps the red parts of the picture in color and turns the rest gray</translation>
    </message>
    <message>
        <source>ColorSelectGreen</source>
        <translation>Only Green</translation>
    </message>
    <message>
        <source>Desc ColorSelectGreen</source>
        <translation>Keeps the green parts of the picture in color and turns the rest gray</translation>
    </message>
    <message>
        <source>ColorSelectBlue</source>
        <translation>Only Blue</translation>
    </message>
    <message>
        <source>Desc ColorSelectBlue</source>
        <translation>Keeps the blue parts of the picture in color and turns the rest gray</translation>
    </message>
    <message>
        <source>ColorMixExchangeRed</source>
        <translation>Swap Colors, Red</translation>
    </message>
    <message>
        <source>Desc ColorMixExchangeRed</source>
        <translation>Exchanges the red channel with the others</translation>
    </message>
    <message>
        <source>ColorMixExchangeGreen</source>
        <translation>Swap Colors, Green</translation>
    </message>
    <message>
        <source>Desc ColorMixExchangeGreen</source>
        <translation>Exchanges the green channel with the others</translation>
    </message>
    <message>
        <source>ColorMixExchangeBlue</source>
        <translation>Swap Colors, Blue</translation>
    </message>
    <message>
        <source>Desc ColorMixExchangeBlue</source>
        <translation>Exchanges the blue channel with the others</translation>
    </message>
    <message>
        <source>MotionBlur</source>
        <translation>Motion Blur</translation>
    </message>
    <message>
        <source>Desc MotionBlur</source>
        <translation>Blurs the picture along its movement</translation>
    </message>
    <message>
        <source>HalfToneYellow</source>
        <translation>Halftone, Yellow</translation>
    </message>
    <message>
        <source>Desc HalfToneYellow</source>
        <translation>Prints the picture in yellow dots</translation>
    </message>
    <message>
        <source>HalfToneBlue</source>
        <translation>Halftone, Blue</translation>
    </message>
    <message>
        <source>Desc HalfToneBlue</source>
        <translation>Prints the picture in blue dots</translation>
    </message>
    <message>
        <source>HalfTonePurple</source>
        <translation>Halftone, Purple</translation>
    </message>
    <message>
        <source>Desc HalfTonePurple</source>
        <translation>Prints the picture in purple dots</translation>
    </message>
    <message>
        <source>HalfToneWhite</source>
        <translation>Halftone, White</translation>
    </message>
    <message>
        <source>Desc HalfToneWhite</source>
        <translation>Prints the picture in white dots</translation>
    </message>
    <message>
        <source>HalfToneColour</source>
        <translation>Halftone, Color</translation>
    </message>
    <message>
        <source>Desc HalfToneColour</source>
        <translation>Prints the picture in colored dots on black</translation>
    </message>
    <message>
        <source>LensFlare1</source>
        <translation>Lens Flare 1</translation>
    </message>
    <message>
        <source>Desc LensFlare1</source>
        <translation>Adds the flare of a light shining into the lens</translation>
    </message>
    <message>
        <source>LensFlare2</source>
        <translation>Lens Flare 2</translation>
    </message>
    <message>
        <source>Desc LensFlare2</source>
        <translation>Adds the flare of a light shining into the lens</translation>
    </message>
    <message>
        <source>LensFlare3</source>
        <translation>Lens Flare 3</translation>
    </message>
    <message>
        <source>Desc LensFlare3</source>
        <translation>Adds the flare of a light shining into the lens</translation>
    </message>
    <message>
        <source>LensFlare4</source>
        <translation>Lens Flare 4</translation>
    </message>
    <message>
        <source>Desc LensFlare4</source>
        <translation>Adds the flare of a light shining into the lens</translation>
    </message>
    <message>
        <source>LensFlare5</source>
        <translation>Lens Flare 5</translation>
    </message>
    <message>
        <source>Desc LensFlare5</source>
        <translation>Adds the flare of a light shining into the lens</translation>
    </message>
    <message>
        <source>LensFlare6</source>
        <translation>Lens Flare 6</translation>
    </message>
    <message>
        <source>Desc LensFlare6</source>
        <translation>Adds the flare of a light shining into the lens</translation>
    </message>
    <message>
        <source>LightLeaks1</source>
        <translation>Light Leak 1</translation>
    </message>
    <message>
        <source>Desc LightLeaks1</source>
        <translation>Adds warm light leaking onto the film</translation>
    </message>
    <message>
        <source>LightLeaks2</source>
        <translation>Light Leak 2</translation>
    </message>
    <message>
        <source>Desc LightLeaks2</source>
        <translation>Adds warm light leaking onto the film</translation>
    </message>
    <message>
        <source>LightLeaks3</source>
        <translation>Light Leak 3</translation>
    </message>
    <message>
        <source>Desc LightLeaks3</source>
        <translation>Adds warm light leaking onto the film</translation>
    </message>
    <message>
        <source>LightLeaks4</source>
        <translation>Light Leak 4</translation>
    </message>
    <message>
        <source>Desc LightLeaks4</source>
        <translation>Adds warm light leaking onto the film</translation>
    </message>
    <message>
        <source>LightLeaks5</source>
        <translation>Light Leak 5</translation>
    </message>
    <message>
        <source>Desc LightLeaks5</source>
        <translation>Adds warm light leaking onto the film</translation>
    </message>
    <message>
        <source>LightLeaks6</source>
        <translation>Light Leak 6</translation>
    </message>
    <message>
        <source>Desc LightLeaks6</source>
        <translation>Adds warm light leaking onto the film</translation>
    </message>
    <message>
        <source>LightLeaks7</source>
        <translation>Light Leak 7</translation>
    </message>
    <message>
        <source>Desc LightLeaks7</source>
        <translation>Adds warm light leaking onto the film</translation>
    </message>
    <message>
        <source>LightLeaks8</source>
        <translation>Light Leak 8</translation>
    </message>
    <message>
        <source>Desc LightLeaks8</source>
        <translation>Adds warm light leaking onto the film</translation>
    </message>
    <message>
        <source>LightLeaks9</source>
        <translation>Light Leak 9</translation>
    </message>
    <message>
        <source>Desc LightLeaks9</source>
        <translation>Adds warm light leaking onto the film</translation>
    </message>
    <message>
        <source>LightLeaks10</source>
        <translation>Light Leak 10</translation>
    </message>
    <message>
        <source>Desc LightLeaks10</source>
        <translation>Adds warm light leaking onto the film</translation>
    </message>
    <message>
        <source>LightLeaks11</source>
        <translation>Light Leak 11</translation>
    </message>
    <message>
        <source>Desc LightLeaks11</source>
        <translation>Adds warm light leaking onto the film</translation>
    </message>
    <message>
        <source>LightLeaks12</source>
        <translation>Light Leak 12</translation>
    </message>
    <message>
        <source>Desc LightLeaks12</source>
        <translation>Adds warm light leaking onto the film</translation>
    </message>
    <message>
        <source>LightLeaks13</source>
        <translation>Light Leak 13</translation>
    </message>
    <message>
        <source>Desc LightLeaks13</source>
        <translation>Adds warm light leaking onto the film</translation>
    </message>
    <message>
        <source>LightLeaks14</source>
        <translation>Light Leak 14</translation>
    </message>
    <message>
        <source>Desc LightLeaks14</source>
        <translation>Adds warm light leaking onto the film</translation>
    </message>
    <message>
        <source>LightLeaks15</source>
        <translation>Light Leak 15</translation>
    </message>
    <message>
        <source>Desc LightLeaks15</source>
        <translation>Adds warm light leaking onto the film</translation>
    </message>
    <message>
        <source>LightLeaks16</source>
        <translation>Light Leak 16</translation>
    </message>
    <message>
        <source>Desc LightLeaks16</source>
        <translation>Adds warm light leaking onto the film</translation>
    </message>
    <message>
        <source>_Vignette_1</source>
        <translation>Vignette 1</translation>
    </message>
    <message>
        <source>Desc _Vignette_1</source>
        <translation>Darkens the edges of the picture</translation>
    </message>
    <message>
        <source>_Vignette_2</source>
        <translation>Vignette 2</translation>
    </message>
    <message>
        <source>Desc _Vignette_2</source>
        <translation>Darkens the edges of the picture</translation>
    </message>
    <message>
        <source>_Vignette_3</source>
        <translation>Vignette 3</translation>
    </message>
    <message>
        <source>Desc _Vignette_3</source>
        <translation>Darkens the edges of the picture</translation>
    </message>
    <message>
        <source>_Vignette_4</source>
        <translation>Vignette 4</translation>
    </message>
    <message>
        <source>Desc _Vignette_4</source>
        <translation>Darkens the edges of the picture</translation>
    </message>
    <message>
        <source>_Vignette_5</source>
        <translation>Vignette 5</translation>
    </message>
    <message>
        <source>Desc _Vignette_5</source>
        <translation>Darkens the edges of the picture</translation>
    </message>
    <message>
        <source>_Vignette_6</source>
        <translation>Vignette 6</translation>
    </message>
    <message>
        <source>Desc _Vignette_6</source>
        <translation>Darkens the edges of the picture</translation>
    </message>
    <message>
        <source>_Vignette_7</source>
        <translation>Vignette 7</translation>
    </message>
    <message>
        <source>Desc _Vignette_7</source>
        <translation>Darkens the edges of the picture</translation>
    </message>
    <message>
        <source>_Vignette_8</source>
        <translation>Vignette 8</translation>
    </message>
    <message>
        <source>Desc _Vignette_8</source>
        <translation>Darkens the edges of the picture</translation>
    </message>
    <message>
        <source>_Vignette_9</source>
        <translation>Vignette 9</translation>
    </message>
    <message>
        <source>Desc _Vignette_9</source>
        <translation>Darkens the edges of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_01</source>
        <translation>Color Filter 1</translation>
    </message>
    <message>
        <source>Desc ColorFilter_01</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_02</source>
        <translation>Color Filter 2</translation>
    </message>
    <message>
        <source>Desc ColorFilter_02</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_03</source>
        <translation>Color Filter 3</translation>
    </message>
    <message>
        <source>Desc ColorFilter_03</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_04</source>
        <translation>Color Filter 4</translation>
    </message>
    <message>
        <source>Desc ColorFilter_04</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_05</source>
        <translation>Color Filter 5</translation>
    </message>
    <message>
        <source>Desc ColorFilter_05</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_06</source>
        <translation>Color Filter 6</translation>
    </message>
    <message>
        <source>Desc ColorFilter_06</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_07</source>
        <translation>Color Filter 7</translation>
    </message>
    <message>
        <source>Desc ColorFilter_07</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_08</source>
        <translation>Color Filter 8</translation>
    </message>
    <message>
        <source>Desc ColorFilter_08</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_09</source>
        <translation>Color Filter 9</translation>
    </message>
    <message>
        <source>Desc ColorFilter_09</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_10</source>
        <translation>Color Filter 10</translation>
    </message>
    <message>
        <source>Desc ColorFilter_10</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_11</source>
        <translation>Color Filter 11</translation>
    </message>
    <message>
        <source>Desc ColorFilter_11</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_12</source>
        <translation>Color Filter 12</translation>
    </message>
    <message>
        <source>Desc ColorFilter_12</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_13</source>
        <translation>Color Filter 13</translation>
    </message>
    <message>
        <source>Desc ColorFilter_13</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_14</source>
        <translation>Color Filter 14</translation>
    </message>
    <message>
        <source>Desc ColorFilter_14</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_15</source>
        <translation>Color Filter 15</translation>
    </message>
    <message>
        <source>Desc ColorFilter_15</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_16</source>
        <translation>Color Filter 16</translation>
    </message>
    <message>
        <source>Desc ColorFilter_16</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_17</source>
        <translation>Color Filter 17</translation>
    </message>
    <message>
        <source>Desc ColorFilter_17</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_18</source>
        <translation>Color Filter 18</translation>
    </message>
    <message>
        <source>Desc ColorFilter_18</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_19</source>
        <translation>Color Filter 19</translation>
    </message>
    <message>
        <source>Desc ColorFilter_19</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_20</source>
        <translation>Color Filter 20</translation>
    </message>
    <message>
        <source>Desc ColorFilter_20</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_21</source>
        <translation>Color Filter 21</translation>
    </message>
    <message>
        <source>Desc ColorFilter_21</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_22</source>
        <translation>Color Filter 22</translation>
    </message>
    <message>
        <source>Desc ColorFilter_22</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_23</source>
        <translation>Color Filter 23</translation>
    </message>
    <message>
        <source>Desc ColorFilter_23</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_24</source>
        <translation>Color Filter 24</translation>
    </message>
    <message>
        <source>Desc ColorFilter_24</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_25</source>
        <translation>Color Filter 25</translation>
    </message>
    <message>
        <source>Desc ColorFilter_25</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_26</source>
        <translation>Color Filter 26</translation>
    </message>
    <message>
        <source>Desc ColorFilter_26</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_27</source>
        <translation>Color Filter 27</translation>
    </message>
    <message>
        <source>Desc ColorFilter_27</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_28</source>
        <translation>Color Filter 28</translation>
    </message>
    <message>
        <source>Desc ColorFilter_28</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_29</source>
        <translation>Color Filter 29</translation>
    </message>
    <message>
        <source>Desc ColorFilter_29</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_30</source>
        <translation>Color Filter 30</translation>
    </message>
    <message>
        <source>Desc ColorFilter_30</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_31</source>
        <translation>Color Filter 31</translation>
    </message>
    <message>
        <source>Desc ColorFilter_31</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_32</source>
        <translation>Color Filter 32</translation>
    </message>
    <message>
        <source>Desc ColorFilter_32</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_33</source>
        <translation>Color Filter 33</translation>
    </message>
    <message>
        <source>Desc ColorFilter_33</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_34</source>
        <translation>Color Filter 34</translation>
    </message>
    <message>
        <source>Desc ColorFilter_34</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_35</source>
        <translation>Color Filter 35</translation>
    </message>
    <message>
        <source>Desc ColorFilter_35</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>ColorFilter_36</source>
        <translation>Color Filter 36</translation>
    </message>
    <message>
        <source>Desc ColorFilter_36</source>
        <translation>Tints the colors of the picture</translation>
    </message>
    <message>
        <source>FixVertVideo</source>
        <translation>Vertical Video Fix</translation>
    </message>
    <message>
        <source>Desc FixVertVideo</source>
        <translation>Fills the sides of an upright video with its own blurred picture</translation>
    </message>
    <message>
        <source>Desc Radio</source>
        <translation>Makes the sound come from an old radio</translation>
    </message>
    <message>
        <source>Desc Echo</source>
        <translation>Repeats the sound as an echo</translation>
    </message>
    <message>
        <source>Reverberation1</source>
        <translation>Reverb 1</translation>
    </message>
    <message>
        <source>Desc Reverberation1</source>
        <translation>Makes the sound ring as in a small room</translation>
    </message>
    <message>
        <source>Reverberation2</source>
        <translation>Reverb 2</translation>
    </message>
    <message>
        <source>Desc Reverberation2</source>
        <translation>Makes the sound ring as in a hall</translation>
    </message>
    <message>
        <source>Reverberation3</source>
        <translation>Reverb 3</translation>
    </message>
    <message>
        <source>Desc Reverberation3</source>
        <translation>Makes the sound ring as in a large hall</translation>
    </message>
    <message>
        <source>Reverberation4</source>
        <translation>Reverb 4</translation>
    </message>
    <message>
        <source>Desc Reverberation4</source>
        <translation>Makes the sound ring as in a cathedral</translation>
    </message>
    <message>
        <source>Desc Muffle</source>
        <translation>Makes the sound dull, as through a wall</translation>
    </message>
    <message>
        <source>Desc Phone</source>
        <translation>Makes the sound come through a telephone</translation>
    </message>
    <message>
        <source>PitchVeryLow</source>
        <translation>Pitch, Very Low</translation>
    </message>
    <message>
        <source>Desc PitchVeryLow</source>
        <translation>Makes voices sound very low</translation>
    </message>
    <message>
        <source>PitchLow</source>
        <translation>Pitch, Low</translation>
    </message>
    <message>
        <source>Desc PitchLow</source>
        <translation>Makes voices sound low</translation>
    </message>
    <message>
        <source>PitchHigh</source>
        <translation>Pitch, High</translation>
    </message>
    <message>
        <source>Desc PitchHigh</source>
        <translation>Makes voices sound high</translation>
    </message>
    <message>
        <source>PitchVeryHigh</source>
        <translation>Pitch, Very High</translation>
    </message>
    <message>
        <source>Desc PitchVeryHigh</source>
        <translation>Makes voices sound very high</translation>
    </message>
    <message>
        <source>Desc Robot</source>
        <translation>Makes voices sound like a robot</translation>
    </message>
    <message>
        <source>FadeInFadeOut</source>
        <translation>Fade Through Black</translation>
    </message>
    <message>
        <source>Desc FadeInFadeOut</source>
        <translation>Fades the first clip to black, then the second in</translation>
    </message>
    <message>
        <source>Desc Crossfade</source>
        <translation>Fades the first clip into the second</translation>
    </message>
    <message>
        <source>KenBurnsIntense</source>
        <translation>Ken Burns, Intense</translation>
    </message>
    <message>
        <source>Desc KenBurnsIntense</source>
        <translation>Zooms and pans from one clip into the next, intense</translation>
    </message>
    <message>
        <source>KenBurnsSharp</source>
        <translation>Ken Burns, Sharp</translation>
    </message>
    <message>
        <source>Desc KenBurnsSharp</source>
        <translation>Zooms and pans from one clip into the next, sharp</translation>
    </message>
    <message>
        <source>KenBurnsSmooth</source>
        <translation>Ken Burns, Smooth</translation>
    </message>
    <message>
        <source>Desc KenBurnsSmooth</source>
        <translation>Zooms and pans from one clip into the next, smooth</translation>
    </message>
    <message>
        <source>BlurIn</source>
        <translation>Blur In</translation>
    </message>
    <message>
        <source>Desc BlurIn</source>
        <translation>Blurs the first clip and brings the second into focus</translation>
    </message>
    <message>
        <source>BlurInOut</source>
        <translation>Blur In and Out</translation>
    </message>
    <message>
        <source>Desc BlurInOut</source>
        <translation>Blurs out the first clip and blurs in the second</translation>
    </message>
    <message>
        <source>BlurOut</source>
        <translation>Blur Out</translation>
    </message>
    <message>
        <source>Desc BlurOut</source>
        <translation>Blurs the first clip away</translation>
    </message>
    <message>
        <source>Origami4PleatsRight</source>
        <translation>Origami, 4 Pleats</translation>
    </message>
    <message>
        <source>Desc Origami4PleatsRight</source>
        <translation>Folds the first clip away to the right in four pleats</translation>
    </message>
    <message>
        <source>OrigamiValley</source>
        <translation>Origami, Valley</translation>
    </message>
    <message>
        <source>Desc OrigamiValley</source>
        <translation>Folds the first clip in the middle</translation>
    </message>
    <message>
        <source>Origami2Flaps</source>
        <translation>Origami, 2 Flaps</translation>
    </message>
    <message>
        <source>Desc Origami2Flaps</source>
        <translation>Folds the first clip away in two flaps</translation>
    </message>
    <message>
        <source>SmearDown</source>
        <translation>Smear, Down</translation>
    </message>
    <message>
        <source>Desc SmearDown</source>
        <translation>Smears the first clip away down</translation>
    </message>
    <message>
        <source>SmearLeft</source>
        <translation>Smear, Left</translation>
    </message>
    <message>
        <source>Desc SmearLeft</source>
        <translation>Smears the first clip away left</translation>
    </message>
    <message>
        <source>SmearLeftDown</source>
        <translation>Smear, Left and Down</translation>
    </message>
    <message>
        <source>Desc SmearLeftDown</source>
        <translation>Smears the first clip away left and down</translation>
    </message>
    <message>
        <source>SmearRight</source>
        <translation>Smear, Right</translation>
    </message>
    <message>
        <source>Desc SmearRight</source>
        <translation>Smears the first clip away right</translation>
    </message>
    <message>
        <source>SmearRightDown</source>
        <translation>Smear, Right and Down</translation>
    </message>
    <message>
        <source>Desc SmearRightDown</source>
        <translation>Smears the first clip away right and down</translation>
    </message>
    <message>
        <source>SmearUp</source>
        <translation>Smear, Up</translation>
    </message>
    <message>
        <source>Desc SmearUp</source>
        <translation>Smears the first clip away up</translation>
    </message>
    <message>
        <source>BarnDoorCorners</source>
        <translation>Barn Door, Corners</translation>
    </message>
    <message>
        <source>Desc BarnDoorCorners</source>
        <translation>Opens the second clip from the corners</translation>
    </message>
    <message>
        <source>BarnDoorHorisontal</source>
        <translation>Barn Door, Horizontal</translation>
    </message>
    <message>
        <source>Desc BarnDoorHorisontal</source>
        <translation>Opens the second clip like barn doors from side to side</translation>
    </message>
    <message>
        <source>BarnDoorVertical</source>
        <translation>Barn Door, Vertical</translation>
    </message>
    <message>
        <source>Desc BarnDoorVertical</source>
        <translation>Opens the second clip like barn doors from top to bottom</translation>
    </message>
    <message>
        <source>CircleOut</source>
        <translation>Circle Out</translation>
    </message>
    <message>
        <source>Desc CircleOut</source>
        <translation>Opens the second clip in a growing circle</translation>
    </message>
    <message>
        <source>CircleIn</source>
        <translation>Circle In</translation>
    </message>
    <message>
        <source>Desc CircleIn</source>
        <translation>Closes the first clip in a shrinking circle</translation>
    </message>
    <message>
        <source>SlidingDoorVertical</source>
        <translation>Sliding Door, Vertical</translation>
    </message>
    <message>
        <source>Desc SlidingDoorVertical</source>
        <translation>Slides the first clip apart up and down</translation>
    </message>
    <message>
        <source>SlidingDoorHorisontal</source>
        <translation>Sliding Door, Horizontal</translation>
    </message>
    <message>
        <source>Desc SlidingDoorHorisontal</source>
        <translation>Slides the first clip apart to the sides</translation>
    </message>
    <message>
        <source>SlideRight</source>
        <translation>Slide, Right</translation>
    </message>
    <message>
        <source>Desc SlideRight</source>
        <translation>Slides the second clip in right</translation>
    </message>
    <message>
        <source>SlideDown</source>
        <translation>Slide, Down</translation>
    </message>
    <message>
        <source>Desc SlideDown</source>
        <translation>Slides the second clip in down</translation>
    </message>
    <message>
        <source>SlideRightDown</source>
        <translation>Slide, Right and Down</translation>
    </message>
    <message>
        <source>Desc SlideRightDown</source>
        <translation>Slides the second clip in right and down</translation>
    </message>
    <message>
        <source>RadialClockwise</source>
        <translation>Clock Wipe</translation>
    </message>
    <message>
        <source>Desc RadialClockwise</source>
        <translation>Sweeps the second clip in like a clock hand</translation>
    </message>
    <message>
        <source>RadialCounterclockwise</source>
        <translation>Clock Wipe, Backwards</translation>
    </message>
    <message>
        <source>Desc RadialCounterclockwise</source>
        <translation>Sweeps the second clip in against the clock</translation>
    </message>
    <message>
        <source>DirectCrossFadeUp</source>
        <translation>Crossfade, Up</translation>
    </message>
    <message>
        <source>Desc DirectCrossFadeUp</source>
        <translation>Fades the second clip in as a wave moving up</translation>
    </message>
    <message>
        <source>DirectCrossFadeDown</source>
        <translation>Crossfade, Down</translation>
    </message>
    <message>
        <source>Desc DirectCrossFadeDown</source>
        <translation>Fades the second clip in as a wave moving down</translation>
    </message>
    <message>
        <source>DirectCrossFadeLeftUp</source>
        <translation>Crossfade, Left and Up</translation>
    </message>
    <message>
        <source>Desc DirectCrossFadeLeftUp</source>
        <translation>Fades the second clip in as a wave moving left and up</translation>
    </message>
    <message>
        <source>DirectCrossFadeRightUp</source>
        <translation>Crossfade, Right and Up</translation>
    </message>
    <message>
        <source>Desc DirectCrossFadeRightUp</source>
        <translation>Fades the second clip in as a wave moving right and up</translation>
    </message>
    <message>
        <source>DirectCrossFadeLeft</source>
        <translation>Crossfade, Left</translation>
    </message>
    <message>
        <source>Desc DirectCrossFadeLeft</source>
        <translation>Fades the second clip in as a wave moving left</translation>
    </message>
    <message>
        <source>DirectCrossFadeRight</source>
        <translation>Crossfade, Right</translation>
    </message>
    <message>
        <source>Desc DirectCrossFadeRight</source>
        <translation>Fades the second clip in as a wave moving right</translation>
    </message>
    <message>
        <source>WipeCornerRightSmooth</source>
        <translation>Wipe, From Corner</translation>
    </message>
    <message>
        <source>Desc WipeCornerRightSmooth</source>
        <translation>Wipes the second clip in from a corner with a soft edge</translation>
    </message>
    <message>
        <source>WipeDownSmooth</source>
        <translation>Wipe, Down</translation>
    </message>
    <message>
        <source>Desc WipeDownSmooth</source>
        <translation>Wipes the second clip in down with a soft edge</translation>
    </message>
    <message>
        <source>WipeRightSmooth</source>
        <translation>Wipe, Right</translation>
    </message>
    <message>
        <source>Desc WipeRightSmooth</source>
        <translation>Wipes the second clip in right with a soft edge</translation>
    </message>
    <message>
        <source>WipeRightDownSmooth</source>
        <translation>Wipe, Right and Down</translation>
    </message>
    <message>
        <source>Desc WipeRightDownSmooth</source>
        <translation>Wipes the second clip in right and down with a soft edge</translation>
    </message>
    <message>
        <source>MatrixMediumBlocksSmooth</source>
        <translation>Blocks, Medium</translation>
    </message>
    <message>
        <source>Desc MatrixMediumBlocksSmooth</source>
        <translation>Brings the second clip in block by medium block</translation>
    </message>
    <message>
        <source>MatrixSmallBlocksSmooth</source>
        <translation>Blocks, Small</translation>
    </message>
    <message>
        <source>Desc MatrixSmallBlocksSmooth</source>
        <translation>Brings the second clip in block by small block</translation>
    </message>
    <message>
        <source>Ripple2WavesFromCenter</source>
        <translation>Ripple, 2 Waves From Center</translation>
    </message>
    <message>
        <source>Desc Ripple2WavesFromCenter</source>
        <translation>Ripples from the center into the second clip</translation>
    </message>
    <message>
        <source>Ripple2WavesRightUp</source>
        <translation>Ripple, 2 Waves Up Right</translation>
    </message>
    <message>
        <source>Desc Ripple2WavesRightUp</source>
        <translation>Ripples from the top right into the second clip</translation>
    </message>
    <message>
        <source>Ripple3WavesLeftDown</source>
        <translation>Ripple, 3 Waves Down Left</translation>
    </message>
    <message>
        <source>Desc Ripple3WavesLeftDown</source>
        <translation>Ripples from the bottom left into the second clip</translation>
    </message>
    <message>
        <source>Ripple4WavesRightDown</source>
        <translation>Ripple, 4 Waves Down Right</translation>
    </message>
    <message>
        <source>Desc Ripple4WavesRightDown</source>
        <translation>Ripples from the bottom right into the second clip</translation>
    </message>
    <message>
        <source>Warp1WaveFromCenter</source>
        <translation>Warp, 1 Wave From Center</translation>
    </message>
    <message>
        <source>Desc Warp1WaveFromCenter</source>
        <translation>Warps the picture in a wave from the center</translation>
    </message>
    <message>
        <source>Warp2WavesLeftDown</source>
        <translation>Warp, 2 Waves Down Left</translation>
    </message>
    <message>
        <source>Desc Warp2WavesLeftDown</source>
        <translation>Warps the picture in two waves from the bottom left</translation>
    </message>
    <message>
        <source>Warp3WavesRightUp</source>
        <translation>Warp, 3 Waves Up Right</translation>
    </message>
    <message>
        <source>Desc Warp3WavesRightUp</source>
        <translation>Warps the picture in three waves from the top right</translation>
    </message>
    <message>
        <source>SnakeThinSharp</source>
        <translation>Snake, Thin</translation>
    </message>
    <message>
        <source>Desc SnakeThinSharp</source>
        <translation>Brings the second clip in a thin winding line</translation>
    </message>
    <message>
        <source>SnakeMidThickSmooth</source>
        <translation>Snake, Medium</translation>
    </message>
    <message>
        <source>Desc SnakeMidThickSmooth</source>
        <translation>Brings the second clip in a winding line of medium width</translation>
    </message>
    <message>
        <source>SnakeTickSmooth</source>
        <translation>Snake, Thick</translation>
    </message>
    <message>
        <source>Desc SnakeTickSmooth</source>
        <translation>Brings the second clip in a thick winding line</translation>
    </message>
    <message>
        <source>Desc Cross Zoom - In</source>
        <translation>Zooms through a flash of light into the second clip</translation>
    </message>
    <message>
        <source>Desc Cross Zoom - Out</source>
        <translation>Zooms through a flash of light into the second clip</translation>
    </message>
    <message>
        <source>Desc Cross Zoom - In - Out</source>
        <translation>Zooms through a flash of light into the second clip</translation>
    </message>
    <message>
        <source>Desc Scale - In</source>
        <translation>Scales the first clip away to show the second</translation>
    </message>
    <message>
        <source>Desc Scale - Out</source>
        <translation>Scales the first clip away to show the second</translation>
    </message>
    <message>
        <source>Desc Blinds - Down</source>
        <translation>Turns the picture over like window blinds</translation>
    </message>
    <message>
        <source>Desc Push - Right</source>
        <translation>Pushes the first clip out with the second</translation>
    </message>
    <message>
        <source>Desc Push - Left</source>
        <translation>Pushes the first clip out with the second</translation>
    </message>
    <message>
        <source>Desc Push - Down</source>
        <translation>Pushes the first clip out with the second</translation>
    </message>
    <message>
        <source>Desc Push - Up</source>
        <translation>Pushes the first clip out with the second</translation>
    </message>
    <message>
        <source>Desc Lens - Right Down</source>
        <translation>Bends the picture through a lens into the second clip</translation>
    </message>
    <message>
        <source>Desc Lens - Right Up</source>
        <translation>Bends the picture through a lens into the second clip</translation>
    </message>
    <message>
        <source>Desc Lens - From Center</source>
        <translation>Bends the picture through a lens into the second clip</translation>
    </message>
    <message>
        <source>Desc Spiral - Left Up</source>
        <translation>Spirals the second clip in</translation>
    </message>
    <message>
        <source>Desc Spiral - Right Down</source>
        <translation>Spirals the second clip in</translation>
    </message>
    <message>
        <source>Desc Spiral - From Center</source>
        <translation>Spirals the second clip in</translation>
    </message>
    <message>
        <source>Desc Disintegrate</source>
        <translation>Crumbles the first clip into dust</translation>
    </message>
    <message>
        <source>Desc Shatter - Large Blocks</source>
        <translation>Shatters the first clip into pieces</translation>
    </message>
    <message>
        <source>Desc Shatter - Large Blocks Down</source>
        <translation>Shatters the first clip into pieces</translation>
    </message>
    <message>
        <source>Desc Shatter - Medium Blocks</source>
        <translation>Shatters the first clip into pieces</translation>
    </message>
    <message>
        <source>Desc Shatter - Small Blocks Up</source>
        <translation>Shatters the first clip into pieces</translation>
    </message>
    <message>
        <source>Desc Ripple - Smooth</source>
        <translation>Ripples the first clip into the second</translation>
    </message>
    <message>
        <source>Desc Pinwheel - 13</source>
        <translation>Turns the second clip in like a pinwheel</translation>
    </message>
    <message>
        <source>Desc Pinwheel - 5</source>
        <translation>Turns the second clip in like a pinwheel</translation>
    </message>
    <message>
        <source>Desc Roll - Left</source>
        <translation>Rolls the first clip up like a sheet</translation>
    </message>
    <message>
        <source>Desc Roll - Thick Unroll Down</source>
        <translation>Rolls the first clip up and unrolls the second</translation>
    </message>
    <message>
        <source>Desc Twist - Down</source>
        <translation>Twists the first clip away</translation>
    </message>
    <message>
        <source>Desc Twist - Left</source>
        <translation>Twists the first clip away</translation>
    </message>
    <message>
        <source>Desc Twist - Left Down</source>
        <translation>Twists the first clip away</translation>
    </message>
    <message>
        <source>Desc Twist - Left Up</source>
        <translation>Twists the first clip away</translation>
    </message>
    <message>
        <source>Desc Twist - Right</source>
        <translation>Twists the first clip away</translation>
    </message>
    <message>
        <source>Desc Twist - Right Down</source>
        <translation>Twists the first clip away</translation>
    </message>
    <message>
        <source>Desc Twist - Right Up</source>
        <translation>Twists the first clip away</translation>
    </message>
    <message>
        <source>Desc Twist - Up</source>
        <translation>Twists the first clip away</translation>
    </message>
    <message>
        <source>Desc Waterbrush - Smooth</source>
        <translation>Paints the second clip in with a wet brush</translation>
    </message>
    <message>
        <source>Desc Waterbrush - Rough</source>
        <translation>Paints the second clip in with a wet brush</translation>
    </message>
    <message>
        <source>Desc Page Turn - Left Up</source>
        <translation>Turns the first clip over like a page</translation>
    </message>
    <message>
        <source>Desc Page Turn - Right Up</source>
        <translation>Turns the first clip over like a page</translation>
    </message>
    <message>
        <source>Desc Page Turn 2 - Left Up</source>
        <translation>Turns the first clip over like a page</translation>
    </message>
    <message>
        <source>Desc Page Turn 2 - Right Up</source>
        <translation>Turns the first clip over like a page</translation>
    </message>
    <message>
        <source>Desc Pixels 1</source>
        <translation>Dissolves the first clip into pixels</translation>
    </message>
    <message>
        <source>Desc Pixels 2</source>
        <translation>Dissolves the first clip into pixels</translation>
    </message>
    <message>
        <source>Desc Flash</source>
        <translation>Changes clips in a flash of light</translation>
    </message>
    <message>
        <source>Desc Cube</source>
        <translation>Turns the picture like a cube</translation>
    </message>
    <message>
        <source>Desc Cross 1</source>
        <translation>Brings the second clip in along a cross</translation>
    </message>
    <message>
        <source>Desc Cross 2</source>
        <translation>Brings the second clip in along a cross</translation>
    </message>
    <message>
        <source>Desc Spin - In</source>
        <translation>Spins the first clip away</translation>
    </message>
    <message>
        <source>Desc Spin - Out</source>
        <translation>Spins the first clip away</translation>
    </message>
    <message>
        <source>Desc Pieces</source>
        <translation>Breaks the first clip into flying pieces</translation>
    </message>
    <message>
        <source>Desc Puzzle Left</source>
        <translation>Takes the first clip apart like a puzzle</translation>
    </message>
    <message>
        <source>Desc Puzzle Right</source>
        <translation>Takes the first clip apart like a puzzle</translation>
    </message>
    <message>
        <source>Desc Puzzle Middle</source>
        <translation>Takes the first clip apart like a puzzle</translation>
    </message>
    <message>
        <source>Desc Puzzle Circle</source>
        <translation>Takes the first clip apart like a puzzle</translation>
    </message>
    <message>
        <source>Desc Mosaic</source>
        <translation>Brings the second clip in tile by tile</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>ExportDialog</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Titile:</source>
        <translation>Title:</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source> &amp;OpenProject</source>
        <translation> &amp;Open Project</translation>
    </message>
</context>
<context>
    <name>ProjectSettingsWidget</name>
    <message>
        <source>With x Height</source>
        <translation>Width x Height</translation>
    </message>
</context>
<context>
    <name>StabilizationSetupWidget</name>
    <message>
        <source>Optzoom</source>
        <translation>Optimal zoom</translation>
    </message>
</context>
<context>
    <name>StepMusic</name>
    <message>
        <source>Yout slideshow is about to be crated. One last thing to decide - should we automaticaly adjust slide duration to better fit the music tempo?</source>
        <translation>Your slideshow is about to be created. One last thing to decide: should the slides last as long as the music's beats?</translation>
    </message>
    <message>
        <source>If the music is quick? slides could be changed very rapidly. What is the shortest possilbe slide you want to see in the slideshow?</source>
        <translation>With quick music the slides could change very rapidly. What is the shortest slide you want to see in the slideshow?</translation>
    </message>
</context>
<context>
    <name>CensorControlPanel</name>
    <message>
        <source>Conseal</source>
        <translation>Conceal</translation>
    </message>
</context>
</TS>
