# The effects, the effect-host and resize filters, and the one-frame stream.
list(APPEND ENGINE_EFFECT_SOURCES
  effects/AlphaEnvelope.cpp
  effects/AudioDescriptions.cpp
  effects/AudioFilterEffect.cpp
  effects/AudioGraph.cpp
  effects/CatalogueEffects.cpp
  effects/ChromakeyEffect.cpp
  effects/ColorspaceConverter.cpp
  effects/DetailKernels.cpp
  effects/EdgeKernels.cpp
  effects/EffectFactory.cpp
  effects/EffectHost.cpp
  effects/FilterGraph.cpp
  effects/FrameResizer.cpp
  effects/FrameUploader.cpp
  effects/GraphDescriptions.cpp
  effects/GraphEffect.cpp
  effects/LastConversion.cpp
  effects/LightKernels.cpp
  effects/MatrixInverse.cpp
  effects/MorphKernels.cpp
  effects/PaintKernels.cpp
  effects/PixelEffect.cpp
  effects/Reorient.cpp
  effects/RowSlices.cpp
  effects/ResizeEffect.cpp
  effects/ResizeFilter.cpp
  effects/ResizeLayout.cpp
  effects/SettingsResizer.cpp
  effects/Stabilizer.cpp
  effects/StreamOneFrameVideo.cpp
  effects/TimeToProgress.cpp
  effects/ToneKernels.cpp
  effects/ToolKernels.cpp
  effects/TransformEffect.cpp
  effects/VideoFrames.cpp
  effects/VolumeEnvelope.cpp
  effects/WarpKernels.cpp)
# The row sums, sliding sums and per-row minima of these kernels and the transform's taps are their inner
# loops; let the compiler vectorise them.
set_source_files_properties(effects/DetailKernels.cpp effects/EdgeKernels.cpp effects/MorphKernels.cpp effects/PaintKernels.cpp
                            effects/TransformEffect.cpp PROPERTIES COMPILE_OPTIONS -O3)

list(APPEND ENGINE_EFFECT_TESTS
  effects/tests/AudioFilterEffectsTest.cpp
  effects/tests/BgraPoolTest.cpp
  effects/tests/CatalogueEffectsTest.cpp
  effects/tests/ChromakeyTest.cpp
  effects/tests/ColorspaceConverterTest.cpp
  effects/tests/EffectFrames.cpp
  effects/tests/EffectHostTest.cpp
  effects/tests/EnvelopeTest.cpp
  effects/tests/FrameUploaderTest.cpp
  effects/tests/KernelReferenceTest.cpp
  effects/tests/ReorientTest.cpp
  effects/tests/ResizeTest.cpp
  effects/tests/StabilizerTest.cpp
  effects/tests/StillPictureTest.cpp
  effects/tests/StreamOneFrameVideoTest.cpp
  effects/tests/TimeToProgressTest.cpp
  effects/tests/ToolKernelsTest.cpp
  effects/tests/TransformTest.cpp)
