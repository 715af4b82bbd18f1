# Timing, cutting, level and empty-stream filters.
list(APPEND ENGINE_FILTER_SOURCES
  filters/AudioConverter.cpp
  filters/AudioBlocks.cpp
  filters/AudioVolume.cpp
  filters/CutController.cpp
  filters/FrameRate.cpp
  filters/Reverse.cpp
  filters/SettingsFilterCutController.cpp
  filters/SpeedUp.cpp
  filters/StreamEmptyAudio.cpp
  filters/StreamEmptyVideo.cpp
  filters/TimingFilters.cpp)
list(APPEND ENGINE_FILTER_TESTS
  tests/AudioConverterTest.cpp
  tests/AudioBlocksTest.cpp
  tests/AudioVolumeTest.cpp
  tests/CutControllerTest.cpp
  tests/FilterChecks.cpp
  tests/FrameRateTest.cpp
  tests/ReverseTest.cpp
  tests/SpeedUpTest.cpp
  tests/StreamEmptyTest.cpp)
