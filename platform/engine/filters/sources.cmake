# Timing, cutting, level and empty-stream filters.
list(APPEND ENGINE_FILTER_SOURCES
  filters/AudioConverter.cpp
  filters/AudioFormatFilter.cpp
  filters/AudioMixer.cpp
  filters/AudioBlocks.cpp
  filters/AudioVolume.cpp
  filters/CutController.cpp
  filters/FrameRate.cpp
  filters/Join.cpp
  filters/Retimed.cpp
  filters/OverlayFilter.cpp
  filters/Reverse.cpp
  filters/SettingsFilterCutController.cpp
  filters/SpeedUp.cpp
  filters/StreamEmptyAudio.cpp
  filters/StreamEmptyVideo.cpp
  filters/TimingFilters.cpp)
list(APPEND ENGINE_FILTER_TESTS
  tests/AudioConverterTest.cpp
  tests/AudioFormatTest.cpp
  tests/AudioGeneratorTest.cpp
  tests/AudioMixerTest.cpp
  tests/AudioBlocksTest.cpp
  tests/AudioVolumeTest.cpp
  tests/CutControllerTest.cpp
  tests/DurationTrimmerLengthenTest.cpp
  tests/FilterChecks.cpp
  tests/FrameRateTest.cpp
  tests/JoinTest.cpp
  tests/OverlayFilterTest.cpp
  tests/ReverseTest.cpp
  tests/SignalStream.cpp
  tests/SpeedUpTest.cpp
  tests/StreamEmptyTest.cpp)
