# Timing, cutting, level and empty-stream filters.
list(APPEND ENGINE_FILTER_SOURCES
  filters/AudioBlocks.cpp
  filters/AudioVolume.cpp
  filters/CutController.cpp
  filters/FrameRate.cpp
  filters/OverlayFilter.cpp
  filters/Reverse.cpp
  filters/SettingsFilterCutController.cpp
  filters/SpeedUp.cpp
  filters/StreamEmptyAudio.cpp
  filters/StreamEmptyVideo.cpp
  filters/TimingFilters.cpp)
list(APPEND ENGINE_FILTER_TESTS
  tests/AudioBlocksTest.cpp
  tests/AudioVolumeTest.cpp
  tests/CutControllerTest.cpp
  tests/FilterChecks.cpp
  tests/FrameRateTest.cpp
  tests/OverlayFilterTest.cpp
  tests/ReverseTest.cpp
  tests/SpeedUpTest.cpp
  tests/StreamEmptyTest.cpp)
