# Frames: making, filling and blending them.
list(APPEND ENGINE_FRAME_SOURCES
  IDataVideo.cpp
  frames/AlphaBlend.cpp
  frames/RgbToYuv.cpp
  frames/DataVideoFFFactory.cpp
  frames/DataVideoOGL.cpp
  frames/FramePools.cpp
  frames/FrameScaler.cpp
  frames/YuvColours.cpp)
# The blend is the inner loop of composing frames; let the compiler vectorise it.
set_source_files_properties(frames/AlphaBlend.cpp PROPERTIES COMPILE_OPTIONS -O3)

list(APPEND ENGINE_FRAME_TESTS
  frames/tests/AlphaBlendTest.cpp
  frames/tests/RgbToYuvTest.cpp
  frames/tests/DataVideoFFTest.cpp
  frames/tests/FrameScalerTest.cpp
  frames/tests/YuvColoursTest.cpp)
