# The scene finder: change scores of video frames.
list(APPEND ENGINE_SCENEFINDER_SOURCES
  scenefinder/DeltaHSVFrameAnalyzer.cpp)
list(APPEND ENGINE_SCENEFINDER_TESTS
  scenefinder/tests/DeltaHSVFrameAnalyzerTest.cpp)
