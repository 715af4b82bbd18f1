# Frame pixels: blending.
list(APPEND ENGINE_FRAME_SOURCES
  frames/AlphaBlend.cpp)
# The blend is the inner loop of composing frames; let the compiler vectorise it.
set_source_files_properties(frames/AlphaBlend.cpp PROPERTIES COMPILE_OPTIONS -O3)

list(APPEND ENGINE_FRAME_TESTS
  frames/tests/AlphaBlendTest.cpp)
