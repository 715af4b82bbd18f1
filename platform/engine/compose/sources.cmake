# Composition: the lockable stream, the smart maps and the effects they host.
list(APPEND ENGINE_COMPOSE_SOURCES
  compose/AudioCrossfade.cpp
  compose/AudioMixEffect.cpp
  compose/AudioOutput.cpp
  compose/ImageBlender.cpp
  compose/LockableStream.cpp
  compose/SmartMapAudio.cpp
  compose/SmartMapVideo.cpp
  compose/VideoCrossfade.cpp)
# The crossfade's inner loop is meant to be vectorised.
set_source_files_properties(compose/VideoCrossfade.cpp PROPERTIES COMPILE_OPTIONS -O3)

list(APPEND ENGINE_COMPOSE_TESTS
  compose/tests/LockableStreamTest.cpp
  compose/tests/MapLayersTest.cpp
  compose/tests/PatternStreams.cpp
  compose/tests/SmartMapAudioTest.cpp
  compose/tests/SmartMapEditTest.cpp
  compose/tests/SmartMapPrerollTest.cpp
  compose/tests/SmartMapReleaseTest.cpp
  compose/tests/SmartMapVideoTest.cpp
  compose/tests/VideoEffectsTest.cpp)
