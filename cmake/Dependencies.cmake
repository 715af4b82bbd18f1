# Every outside library of the project, found once for all targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Xml XmlPatterns Svg Test Network Multimedia DBus LinguistTools)
find_package(Boost 1.74 REQUIRED COMPONENTS thread filesystem)
find_package(glog REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Qt5Keychain REQUIRED)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET
  libavformat libavcodec libavfilter libswscale libswresample libavutil)
pkg_check_modules(QUAZIP REQUIRED IMPORTED_TARGET quazip)
# The zip reader inflates with zlib and checks with libdeflate's faster CRC-32.
find_package(ZLIB REQUIRED)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(UDEV REQUIRED IMPORTED_TARGET libudev)
# The program allocates through jemalloc; sanitizer builds keep their own
# allocator.
option(KORVEL_JEMALLOC "Link the program with jemalloc" ON)
if(KORVEL_JEMALLOC)
  pkg_check_modules(JEMALLOC REQUIRED IMPORTED_TARGET jemalloc)
endif()

# The test support code that benchmarks and fuzz targets share is built on
# GoogleTest as well.
if(KORVEL_BUILD_TESTS OR KORVEL_BUILD_BENCH OR KORVEL_FUZZ)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(KORVEL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
