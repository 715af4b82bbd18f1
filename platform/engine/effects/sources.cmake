# The effects, the effect-host and resize filters, and the one-frame stream.
list(APPEND ENGINE_EFFECT_SOURCES
  effects/AlphaEnvelope.cpp
  effects/ColorspaceConverter.cpp
  effects/EffectFactory.cpp
  effects/EffectHost.cpp
  effects/FrameResizer.cpp
  effects/FrameUploader.cpp
  effects/Reorient.cpp
  effects/ResizeEffect.cpp
  effects/ResizeFilter.cpp
  effects/ResizeLayout.cpp
  effects/SettingsResizer.cpp
  effects/Stabilizer.cpp
  effects/StreamOneFrameVideo.cpp
  effects/TimeToProgress.cpp
  effects/TransformEffect.cpp
  effects/VideoFrames.cpp
  effects/VolumeEnvelope.cpp)

list(APPEND ENGINE_EFFECT_TESTS
  effects/tests/ColorspaceConverterTest.cpp
  effects/tests/EffectFrames.cpp
  effects/tests/EffectHostTest.cpp
  effects/tests/EnvelopeTest.cpp
  effects/tests/FrameUploaderTest.cpp
  effects/tests/ReorientTest.cpp
  effects/tests/ResizeTest.cpp
  effects/tests/StabilizerTest.cpp
  effects/tests/StreamOneFrameVideoTest.cpp
  effects/tests/TimeToProgressTest.cpp
  effects/tests/TransformTest.cpp)
