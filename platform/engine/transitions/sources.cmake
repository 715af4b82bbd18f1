# The video transitions: their settings, the renderers of their kinds and
# the layer effect that draws them.
list(APPEND ENGINE_TRANSITION_SOURCES
  transitions/AffineRenderer.cpp
  transitions/BlocksRenderer.cpp
  transitions/BlurRenderer.cpp
  transitions/LineMapRenderer.cpp
  transitions/MosaicRenderer.cpp
  transitions/PageTurnRenderer.cpp
  transitions/RadialBlurRenderer.cpp
  transitions/RowRenderer.cpp
  transitions/Sampling.cpp
  transitions/SamplingAvx2.cpp
  transitions/ShiftRenderer.cpp
  transitions/SmallPicture.cpp
  transitions/SmearRenderer.cpp
  transitions/ThresholdRenderer.cpp
  transitions/TintRenderer.cpp
  transitions/TransitionRenderers.cpp
  transitions/TwistRenderer.cpp
  transitions/VideoTransition.cpp
  transitions/WarpRenderer.cpp)
# The per-pixel loops are meant to be vectorised.
set_source_files_properties(
  transitions/AffineRenderer.cpp transitions/BlocksRenderer.cpp transitions/BlurRenderer.cpp
  transitions/LineMapRenderer.cpp transitions/MosaicRenderer.cpp transitions/PageTurnRenderer.cpp
  transitions/RadialBlurRenderer.cpp transitions/Sampling.cpp transitions/SamplingAvx2.cpp transitions/ShiftRenderer.cpp transitions/SmallPicture.cpp transitions/SmearRenderer.cpp transitions/ThresholdRenderer.cpp transitions/TintRenderer.cpp
  transitions/TwistRenderer.cpp transitions/WarpRenderer.cpp
  PROPERTIES COMPILE_OPTIONS -O3)

list(APPEND ENGINE_TRANSITION_TESTS
  transitions/tests/TransitionKernelsTest.cpp
  transitions/tests/TransitionKindsTest.cpp)
